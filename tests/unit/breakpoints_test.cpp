// Breakpoints: a running debugger stops before a command that has one, as
// after Step, whatever the error policies let through before it; Run goes
// on to the next one; a run without the debugger passes them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "commands/list_loop_cmd.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;
using Log = std::vector<std::string>;

// The commands before which the debugger paused: a "text: " entry that
// the wrapper follows by pausing.
Log Stops(const Log& debugLog) {
    // Looks at pairs of neighbouring entries: "text: marked" followed by "mode: paused" adds
    // "marked", while a text followed by something else was passed without a stop. Comparing i + 1
    // with the size keeps an empty log from wrapping below zero, and 6 is the length of "text: ".
    Log stops;
    for (size_t i = 0; i + 1 < debugLog.size(); ++i) {
        if (debugLog[i].starts_with("text: ") && debugLog[i + 1] == "mode: paused") {
            stops.push_back(debugLog[i].substr(6));
        }
    }
    return stops;
}

class BreakpointTest : public testing::Test {
  protected:
    BreakpointTest() {
        root.mShowOkAtEnd = 0;
        host.pollsWhilePausedOnly = true;
    }

    CScript script;
    // Refers into `script`, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// What the first command does before the one with the breakpoint.
enum class Trouble { None, ScriptError, SystemError, Exit };

// Raises the trouble from inside a running command and returns the status with which that command
// ends. The root's policies and the host's answers decide whether that status ends the run.
RunStatus Cause(Trouble trouble, CScript& script) {
    const CBaseCmd& at = script.Root();
    switch (trouble) {
        case Trouble::ScriptError:
            return script.ScriptErrorStatus("bad", at);
        case Trouble::SystemError:
            return script.SystemErrorStatus("bad", at, EIO);
        case Trouble::Exit:
            // ReportExit returns true when the run is to end. When the policy or the user lets the
            // run continue, the command ends like an ordinary one.
            return script.ReportExit(at) ? RUN_EXIT : RUN_OK;
        case Trouble::None:
            break;
    }
    return RUN_OK;
}

struct PolicyCase {
    const char* name;
    // A pointer to a member, so that one test body can set whichever policy a case is about.
    int32_t ErrorPolicies::*policy;
    int32_t value;
    std::vector<PromptAnswer> answers;
    Trouble trouble;    // of "first"; None: Quit at the breakpoint instead
    Log stops;          // where the debugger paused
    RunStatus status;   // of the run
    bool reachedAfter;  // "after", behind the breakpoint, ran
};

class BreakpointPolicyTest : public BreakpointTest,
                             public testing::WithParamInterface<PolicyCase> {};

// Script { first, marked (breakpoint), after }: Run at the root, then at the
// breakpoint Run again, or Quit and, when the run goes on, Run.
TEST_P(BreakpointPolicyTest, StopsAtTheBreakpointWhenThePolicyLetsTheRunGetThere) {
    const PolicyCase& c = GetParam();
    root.mError.*c.policy = c.value;
    host.promptAnswers.assign(c.answers.begin(), c.answers.end());
    // The case is captured by reference, which works because the parameter outlives the run.
    auto& first =
        AddChild<ProbeCmd>(root, "first", [&c](CScript& s) { return Cause(c.trouble, s); });
    auto& marked = AddChild<ProbeCmd>(root, "marked");
    auto& after = AddChild<ProbeCmd>(root, "after");
    marked.mBreakpoint = true;
    host.Press(REQUEST_RUN);
    // The second request is taken at the breakpoint. In the cases without trouble it is Quit, and
    // if that is declined the run stays paused at "marked", where the third request lets it go on.
    // Cases that end earlier leave requests unused.
    host.Press(c.trouble == Trouble::None ? REQUEST_QUIT : REQUEST_RUN);
    host.Press(REQUEST_RUN);

    EXPECT_EQ(script.RunScript(host, true), c.status);

    // A declined Quit must not count as a second stop: QuitAskContinue expects "marked" once,
    // although two requests are taken there.
    EXPECT_EQ(Stops(host.debugLog), c.stops);
    EXPECT_EQ(first.Runs(), 1);
    // The pause comes before the command runs, so a run that ends at the breakpoint leaves
    // "marked" at 0 just like "after".
    EXPECT_EQ(marked.Runs(), c.reachedAfter ? 1 : 0);
    EXPECT_EQ(after.Runs(), c.reachedAfter ? 1 : 0);
    // Terminate also shows one prompt, although it needs no answer from the case. Only Ignore goes
    // on without showing one.
    EXPECT_EQ(host.prompts.size(), c.value == POLICY_IGNORE ? 0U : 1U);
}

// "Script" is the label of the root, where a debugged run pauses first without needing a
// breakpoint. The shorter list therefore means that the run ended before it reached "marked".
const Log kToTheMark{"Script", "marked"};
const Log kRootOnly{"Script"};
using EP = ErrorPolicies;

// For each trouble, Terminate ends the run with the status of that trouble, and Ignore carries on
// to RUN_OK. Under Ask the answer decides between these two outcomes. The errors and Exit happen
// before the breakpoint and so decide whether it is reached, while Quit is given at the breakpoint
// itself.
INSTANTIATE_TEST_SUITE_P(
    Policies, BreakpointPolicyTest,
    testing::Values(
        PolicyCase{"ScriptErrorTerminate",
                   &EP::ProgramError,
                   POLICY_TERMINATE,
                   {},
                   Trouble::ScriptError,
                   kRootOnly,
                   RUN_SCRIPT_ERROR,
                   false},
        PolicyCase{"ScriptErrorAskTerminate",
                   &EP::ProgramError,
                   POLICY_ASK,
                   {PromptAnswer::Terminate},
                   Trouble::ScriptError,
                   kRootOnly,
                   RUN_SCRIPT_ERROR,
                   false},
        PolicyCase{"ScriptErrorAskContinue",
                   &EP::ProgramError,
                   POLICY_ASK,
                   {PromptAnswer::Continue},
                   Trouble::ScriptError,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{"ScriptErrorIgnore",
                   &EP::ProgramError,
                   POLICY_IGNORE,
                   {},
                   Trouble::ScriptError,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{"SystemErrorTerminate",
                   &EP::SystemError,
                   POLICY_TERMINATE,
                   {},
                   Trouble::SystemError,
                   kRootOnly,
                   RUN_SYSTEM_ERROR,
                   false},
        PolicyCase{"SystemErrorAskContinue",
                   &EP::SystemError,
                   POLICY_ASK,
                   {PromptAnswer::Continue},
                   Trouble::SystemError,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{"SystemErrorIgnore",
                   &EP::SystemError,
                   POLICY_IGNORE,
                   {},
                   Trouble::SystemError,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{"ExitTerminate",
                   &EP::Exit,
                   POLICY_TERMINATE,
                   {},
                   Trouble::Exit,
                   kRootOnly,
                   RUN_EXIT,
                   false},
        PolicyCase{"ExitAskContinue",
                   &EP::Exit,
                   POLICY_ASK,
                   {PromptAnswer::Continue},
                   Trouble::Exit,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{
            "ExitIgnore", &EP::Exit, POLICY_IGNORE, {}, Trouble::Exit, kToTheMark, RUN_OK, true},
        // Quit at the breakpoint: ended, or paused on at the same command.
        PolicyCase{"QuitTerminate",
                   &EP::UserAbort,
                   POLICY_TERMINATE,
                   {},
                   Trouble::None,
                   kToTheMark,
                   RUN_USER_ABORT,
                   false},
        PolicyCase{"QuitAskTerminate",
                   &EP::UserAbort,
                   POLICY_ASK,
                   {PromptAnswer::Terminate},
                   Trouble::None,
                   kToTheMark,
                   RUN_USER_ABORT,
                   false},
        PolicyCase{"QuitAskContinue",
                   &EP::UserAbort,
                   POLICY_ASK,
                   {PromptAnswer::Continue},
                   Trouble::None,
                   kToTheMark,
                   RUN_OK,
                   true},
        PolicyCase{"QuitIgnore",
                   &EP::UserAbort,
                   POLICY_IGNORE,
                   {},
                   Trouble::None,
                   kToTheMark,
                   RUN_OK,
                   true}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

TEST_F(BreakpointTest, RunGoesOnToTheNextBreakpointInEveryPassOfALoop) {
    auto& loop = AddChild<CListLoopCmd>(root);
    loop.mList = "a\nb\nc";
    loop.mVariable = "i";
    AddChild<ProbeCmd>(loop, "inside").mBreakpoint = true;
    AddChild<ProbeCmd>(root, "between");
    auto& last = AddChild<ProbeCmd>(root, "last");
    last.mBreakpoint = true;
    // One Run for the pause at the root, three for "inside" with the items a, b and c, and one for
    // "last". "between" has no breakpoint and must not show up among the stops.
    for (int i = 0; i < 5; ++i) host.Press(REQUEST_RUN);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    EXPECT_EQ(Stops(host.debugLog), (Log{"Script", "inside", "inside", "inside", "last"}));
    EXPECT_EQ(last.Runs(), 1);
}

TEST_F(BreakpointTest, AStopAtABreakpointIsAStopLikeAnyOtherStepGoesOnFromIt) {
    AddChild<ProbeCmd>(root, "p1");
    AddChild<ProbeCmd>(root, "p2").mBreakpoint = true;
    AddChild<ProbeCmd>(root, "p3");
    AddChild<ProbeCmd>(root, "p4");
    // Run leads from the root to p2, the two Steps stop at p3 and p4, which have no breakpoints,
    // and the last Run finishes. That is one request for each of the four stops.
    host.Press(REQUEST_RUN);
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_RUN);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    EXPECT_EQ(Stops(host.debugLog), (Log{"Script", "p2", "p3", "p4"}));
}

TEST_F(BreakpointTest, ABreakpointOnTheFailingCommandStopsBeforeItFails) {
    auto& failing = AddChild<ProbeCmd>(
        root, "failing", [](CScript& s) { return s.ScriptErrorStatus("bad", s.Root()); });
    failing.mBreakpoint = true;
    host.Press(REQUEST_RUN);
    // The second Run lets the command execute. It then fails under the policy that a new script
    // has, which shows one prompt and ends the run.
    host.Press(REQUEST_RUN);

    EXPECT_EQ(script.RunScript(host, true), RUN_SCRIPT_ERROR);

    EXPECT_EQ(Stops(host.debugLog), (Log{"Script", "failing"}));
    EXPECT_EQ(failing.Runs(), 1);
    EXPECT_EQ(host.prompts.size(), 1U);
}

TEST_F(BreakpointTest, ARunWithoutTheDebuggerPassesThem) {
    auto& marked = AddChild<ProbeCmd>(root, "marked");
    marked.mBreakpoint = true;

    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    EXPECT_EQ(marked.Runs(), 1);
    // No request was queued, so a pause would have nothing to end it. The empty log shows that no
    // debugger output was made at all, not even for the root.
    EXPECT_TRUE(host.debugLog.empty());
}

}  // namespace
}  // namespace tarn
