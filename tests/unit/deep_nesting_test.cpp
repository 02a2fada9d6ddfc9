// A script nested as deep as a file may be still runs: the wrapper, If's
// Execute and the child loop recurse once per level.
#include <gtest/gtest.h>

#include "commands/comment_cmd.h"
#include "commands/if_cmd.h"
#include "model/file_format.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;

// As many nested Ifs as a file may nest containers, and a Comment below.
TEST(DeepNestingTest, RunsIfsNestedAsDeepAsAFileMayNest) {
    CScript script;
    CBaseCmd* parent = &script.Root();
    for (size_t depth = 0; depth < format::kMaxNestingDepth; ++depth) {
        parent = &AddChild<CIfCmd>(*parent);
    }
    AddChild<CCommentCmd>(*parent).mComment = "bottom";

    test::ScriptedHost host;
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    ASSERT_EQ(host.progress.statusTexts.size(), format::kMaxNestingDepth + 2);
    EXPECT_EQ(host.progress.statusTexts.back(), "bottom");
    EXPECT_EQ(host.messages.back().text, "Script completed OK");
}

}  // namespace
}  // namespace tarn
