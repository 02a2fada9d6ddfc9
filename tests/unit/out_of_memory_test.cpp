// A command that runs out of memory, for real, under a small address-space
// limit: a system error through the script's policy, not the end of the
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "model/root_cmd.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;

struct MemoryCase {
    const char* name;
    int32_t policy;
    RunStatus status;  // of the run
    bool nextRuns;     // the command after the one that ran out
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class OutOfMemoryTest : public testing::TestWithParam<MemoryCase> {};

// Exit codes of the child: 10 + the run status, and 1 more when the next
// command ran; 2 when the message was not the one wanted.
TEST_P(OutOfMemoryTest, IsASystemErrorThroughThePolicy) {
    if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer needs more address space";
    const MemoryCase& c = GetParam();
    const int result = test::RunInChild([&] {
        CScript script;
        script.Root().mProgress.Progress = 0;
        script.Root().mShowOkAtEnd = 0;
        script.Root().mError.SystemError = c.policy;
        AddChild<ProbeCmd>(script.Root(), "Grow", [](CScript&) {
            std::vector<std::string> pieces;
            for (;;) pieces.emplace_back(size_t{1} << 20, 'x');
            return RUN_OK;
        });
        ProbeCmd& next = AddChild<ProbeCmd>(script.Root(), "Next");
        test::ScriptedHost host;
        if (!test::LimitAddressSpace(size_t{64} << 20)) return 3;
        const int status = static_cast<int>(script.RunScript(host, false));
        const bool prompted = !host.prompts.empty();
        const std::string wanted = "Out of memory - Cannot allocate memory";
        if (prompted != (c.policy != POLICY_IGNORE)) return 2;
        if (prompted && host.prompts[0].message != wanted) return 2;
        return 10 + 2 * status + (next.Runs() != 0 ? 1 : 0);
    });
    EXPECT_EQ(result, 10 + 2 * static_cast<int>(c.status) + (c.nextRuns ? 1 : 0));
}

const MemoryCase kMemoryCases[] = {
    {"TerminateEndsTheScript", POLICY_TERMINATE, RUN_SYSTEM_ERROR, false},
    {"IgnoreGoesOn", POLICY_IGNORE, RUN_OK, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemoryTest, testing::ValuesIn(kMemoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn
