// The one-line label of every command class, for the cases each type's own
// test file lists.
#include <gtest/gtest.h>

#include "command_cases.h"
#include "commands/command_types.h"
#include "model/root_cmd.h"

namespace tarn {
namespace {

using test::CommandLabelTest;
using test::LabelCase;

// The label is read from a command that belongs to no script and has not run, so it can depend
// only on the command's own fields.
TEST_P(CommandLabelTest, Reads) { EXPECT_EQ(GetParam().make()->GetLabel(), GetParam().label); }

INSTANTIATE_TEST_SUITE_P(Root, CommandLabelTest,
                         testing::Values(LabelCase{"Script", test::With<CRootCmd>(), "Script"},
                                         LabelCase{"Base", test::With<CBaseCmd>(), "BaseCmd"}),
                         test::LabelCaseName);

// A type without a case would go unchecked.
TEST(CommandLabelTest, EveryTypeHasACase) {
    for (const CommandType& type : CommandTypes()) {
        EXPECT_TRUE(test::TagsWithLabels().contains(type.tag))
            << type.tag << " has no label case in its test file";
    }
}

}  // namespace
}  // namespace tarn
