// The common run wrapper and RunScript: the progress window's status text
// and Cancel, runs without windows, and what every run starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/list_loop_cmd.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;
using test::ShownMessage;

// Runs small command trees through CScript::RunScript against a ScriptedHost and then reads what
// the host recorded: titles, status texts, Cancel checks, prompts, messages and traces. A test
// adds commands under the root and sets the root's mProgress or mError, or the host's switches,
// before the run, because changed settings count only from the next run on. ProbeCmd children
// count their own runs, which shows how far a run came. The fixture gives every test a new script
// and host, while within one test the host's records pile up from run to run.
const ShownMessage kCompletedOk{"Script completed OK", MessageIcon::Information};
const ShownMessage kAborted{"Script was aborted", MessageIcon::Warning};

class RunWrapperTest : public testing::Test {
  protected:
    CScript script;
    // Refers into script, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

struct StatusCase {
    int32_t autoStatus;
    int32_t status;
    bool shown;
};

class StatusTextTest : public RunWrapperTest, public testing::WithParamInterface<StatusCase> {};

// The three labels belong to the root, the assignment and the comment, in the order they run. With
// either setting at 0 no text reaches the window, but the window is still made and Cancel is still
// checked.
TEST_P(StatusTextTest, ShowsExpandedLabelsOnlyWhenAutoStatusAndStatusAreSet) {
    root.mProgress.AutoStatus = GetParam().autoStatus;
    root.mProgress.Status = GetParam().status;
    auto& greeting = AddChild<CAssignCmd>(root);
    greeting.mVariable = "greeting";
    greeting.mValue = "hello";
    // The label is expanded when the comment's turn comes. The assignment has run by then, so
    // [greeting] is already hello and the label reads "hello world".
    AddChild<CCommentCmd>(root).mComment = "[greeting] world";

    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    const std::vector<std::string> labels{"Script", "greeting = hello", "hello world"};
    EXPECT_EQ(host.progress.statusTexts, GetParam().shown ? labels : std::vector<std::string>{});
    // One check for the root and one for each of its two children. The count is the same in all
    // four cases, so polling Cancel does not depend on the status text being shown.
    EXPECT_EQ(host.progress.checks, 3) << "Cancel is checked before every command";
    EXPECT_EQ(host.progress.titles, std::vector<std::string>{"Progress"});
    EXPECT_EQ(host.progress.cancelEnabled, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(Settings, StatusTextTest,
                         testing::Values(StatusCase{1, 1, true}, StatusCase{1, 0, false},
                                         StatusCase{0, 1, false}, StatusCase{0, 0, false}),
                         [](const auto& info) {
                             // The pair {1, 0} becomes "auto_no_status". The four pairs give four
                             // different names, as gtest requires within one suite.
                             return std::string(info.param.autoStatus != 0 ? "auto" : "no_auto") +
                                    (info.param.status != 0 ? "_status" : "_no_status");
                         });

// The caption is not expanded as labels are: the title keeps the brackets of [disk].
TEST_F(RunWrapperTest, TitleIsTheCaptionAsTypedAndCancelFollowsItsSetting) {
    root.mProgress.Caption = "Backup of [disk]";
    root.mProgress.Cancel = 0;
    script.RunScript(host, false);
    EXPECT_EQ(host.progress.titles, std::vector<std::string>{"Backup of [disk]"});
    EXPECT_EQ(host.progress.cancelEnabled, std::vector<bool>{false});
}

// Progress is 0, so no window takes part: tracing alone is enough for labels to be expanded and
// passed on.
TEST_F(RunWrapperTest, TracedRunsPassEveryExpandedLabel) {
    host.traceCommands = true;
    root.mProgress.Progress = 0;
    AddChild<CCommentCmd>(root).mComment = "in [:version]";
    script.RunScript(host, false);
    EXPECT_EQ(host.traces, (std::vector<std::string>{"Script", "in Version 1.0"}));
}

struct CancelCase {
    const char* name;
    int32_t policy;
    std::vector<PromptAnswer> answers;
    RunStatus status;
    size_t prompts;
    bool firstRuns;  // the command before which Cancel was pressed
};

class CancelTest : public RunWrapperTest, public testing::WithParamInterface<CancelCase> {};

// Under POLICY_TERMINATE the prompt appears but the answer Continue does not save the run. Under
// POLICY_ASK the answer decides, and under POLICY_IGNORE there is no prompt and the run goes on.
TEST_P(CancelTest, AppliesTheUserAbortPolicyOncePerPress) {
    const CancelCase& c = GetParam();
    root.mError.UserAbort = c.policy;
    host.promptAnswers.assign(c.answers.begin(), c.answers.end());
    auto& first = AddChild<ProbeCmd>(root, "first");
    auto& second = AddChild<ProbeCmd>(root, "second");
    host.CancelBeforeCheck(2);  // 1 is the root's check

    EXPECT_EQ(script.RunScript(host, false), c.status);

    // This has to be an ASSERT: prompts[0] is read below and must exist.
    ASSERT_EQ(host.prompts.size(), c.prompts);
    if (c.prompts == 1) {
        EXPECT_EQ(host.prompts[0].title, "Abort");
        EXPECT_EQ(host.prompts[0].message, "Script has been terminated by an Abort");
        EXPECT_EQ(host.prompts[0].details, "Exception occurred in the command\n\nfirst");
    }
    EXPECT_EQ(first.Runs(), c.firstRuns ? 1 : 0);
    // One press aborts at most once: a continued abort lets the rest run.
    EXPECT_EQ(second.Runs(), c.status == RUN_OK ? 1 : 0);
    // An abort at check 2 ends the run before the second probe is reached, so its check is never
    // made. A run that goes on makes all three: root, first, second.
    EXPECT_EQ(host.progress.checks, c.status == RUN_OK ? 3 : 2);
    EXPECT_EQ(host.messages.back(), c.status == RUN_OK ? kCompletedOk : kAborted);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, CancelTest,
    testing::Values(
        CancelCase{"Terminate", POLICY_TERMINATE, {}, RUN_USER_ABORT, 1, false},
        CancelCase{"TerminateClosed",
                   POLICY_TERMINATE,
                   {PromptAnswer::Continue},
                   RUN_USER_ABORT,
                   1,
                   false},
        CancelCase{"AskTerminate", POLICY_ASK, {PromptAnswer::Terminate}, RUN_USER_ABORT, 1, false},
        CancelCase{"AskContinue", POLICY_ASK, {PromptAnswer::Continue}, RUN_OK, 1, true},
        CancelCase{"Ignore", POLICY_IGNORE, {}, RUN_OK, 0, true}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// The root makes check 1, "first" check 2 and "last" check 3. A press that would be seen at check
// 4 is therefore never seen, and the run counts as completed.
TEST_F(RunWrapperTest, CancelDuringTheLastCommandEndsNormally) {
    AddChild<ProbeCmd>(root, "first");
    AddChild<ProbeCmd>(root, "last");
    // Pressed while "last" runs: no wrapper asks again.
    host.CancelBeforeCheck(4);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(host.progress.checks, 3);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(host.messages, std::vector<ShownMessage>{kCompletedOk});
}

// RUN_EXIT from the first probe ends the run before the second and comes back from RunScript
// unchanged. With Progress at 0 the window is not even asked for, so there are no Cancel checks
// either.
TEST_F(RunWrapperTest, WithoutWindowsExecuteIsCalledDirectlyAndItsStatusReturned) {
    root.mProgress.Progress = 0;
    auto& first = AddChild<ProbeCmd>(root, "first", [](CScript&) { return RUN_EXIT; });
    auto& second = AddChild<ProbeCmd>(root, "second");

    EXPECT_EQ(script.RunScript(host, false), RUN_EXIT);

    EXPECT_EQ(host.progressWindowRequests, 0);
    EXPECT_TRUE(host.progress.statusTexts.empty());
    EXPECT_EQ(host.progress.checks, 0);
    EXPECT_TRUE(host.debugLog.empty());
    EXPECT_EQ(first.Runs(), 1);
    EXPECT_EQ(second.Runs(), 0);
}

// The window is asked for once and not again for the probe, and its failure neither stops the run
// nor shows a message of its own.
TEST_F(RunWrapperTest, ARunWhoseProgressWindowCannotBeMadeGoesOnWithout) {
    host.failProgressWindow = true;
    auto& probe = AddChild<ProbeCmd>(root, "probe");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(host.progressWindowRequests, 1);
    EXPECT_EQ(probe.Runs(), 1);
    EXPECT_EQ(host.messages, std::vector<ShownMessage>{kCompletedOk});
}

// Progress keeps its default, with which a plain run does ask for the window, so the count of 0
// comes from the debug argument. The Run request has to be given first, because RunScript returns
// only when the run is over.
TEST_F(RunWrapperTest, ADebugRunNeverAsksForTheProgressWindow) {
    host.Press(REQUEST_RUN);
    EXPECT_EQ(script.RunScript(host, true), RUN_OK);
    EXPECT_EQ(host.progressWindowRequests, 0);
}

// The error status stops the run before the next command, but no prompt appears. A prompt comes
// from reporting the error, as ScriptErrorStatus does in a later test; only the message at the end
// tells of this failure.
TEST_F(RunWrapperTest, TheBaseCommandsExecuteIsAScriptError) {
    AddChild<CBaseCmd>(root);
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(script.RunScript(host, false), RUN_SCRIPT_ERROR);
    EXPECT_EQ(after.Runs(), 0);
    EXPECT_TRUE(host.prompts.empty()) << "it returns the status without reporting";
    EXPECT_EQ(host.messages.back().text, "Script failed due to a script error");
}

TEST_F(RunWrapperTest, EveryRunStartsWithEmptyValues) {
    script.Variables().SetValue("left", "from before");
    auto& copy = AddChild<CAssignCmd>(root);
    copy.mVariable = "copy";
    // The angle brackets make an empty expansion visible: the result is "<>".
    copy.mValue = "<[left]>";
    script.RunScript(host, false);
    EXPECT_EQ(script.Variables().GetValue("copy"), "<>");
    ASSERT_NE(script.Variables().Find("left"), nullptr) << "the variable stays declared";
    EXPECT_EQ(*script.Variables().Find("left"), "");
}

// Reading [a] gives "[b]!", whose [b] is expanded in turn, so copy becomes "<defined!>". If the
// values were cleared after the definitions were set, copy would be "<>". The definition of a
// comes before that of b, so it relies on being expanded at use.
TEST_F(RunWrapperTest, DefinitionsAreSetAfterTheValuesAreClearedAndExpandedAtUse) {
    root.mProgress.Progress = 0;
    script.Variables().SetValue("b", "from before");
    auto& copy = AddChild<CAssignCmd>(root);
    copy.mVariable = "copy";
    copy.mValue = "<[a]>";
    const std::vector<Definition> definitions{{"a", "[b]!"}, {"b", "defined"}};

    script.RunScript(host, false, definitions);

    EXPECT_EQ(script.Variables().GetValue("a"), "[b]!") << "stored as typed";
    EXPECT_EQ(script.Variables().GetValue("copy"), "<defined!>");
    script.RunScript(host, false);
    EXPECT_EQ(script.Variables().GetValue("a"), "") << "a later run starts without them";
}

TEST_F(RunWrapperTest, TracesGiveEachCommandsPlaceInTheTreeAndRunsAreCounted) {
    host.traceCommands = true;
    root.mProgress.Progress = 0;
    auto& loop = AddChild<CListLoopCmd>(root);
    loop.mList = "a\r\nb";
    loop.mVariable = "item";
    AddChild<CCommentCmd>(loop).mComment = "[item]";
    AddChild<CCommentCmd>(root).mComment = "last";

    script.RunScript(host, false);

    EXPECT_EQ(host.traces,
              (std::vector<std::string>{"Script", "For all items in list", "a", "b", "last"}));
    // Places count the tree from the top, not the steps of the run: the root is 0, the loop 1, its
    // comment 2 and the last comment 3. The comment in the loop runs for "a" and for "b", so 2
    // appears twice.
    EXPECT_EQ(host.traceIndexes, (std::vector<size_t>{0, 1, 2, 2, 3}));
    // Each pass counts: the root, the loop, two runs of the comment in it, and the last comment
    // make 5.
    EXPECT_EQ(script.CommandsRun(), 5u);
}

// In the first run the status texts go on after Status becomes 0, and the failure still prompts
// although ProgramError is already POLICY_IGNORE. The changes stay in the root, so the second run
// starts with them, ignores the same failure and returns RUN_OK.
TEST_F(RunWrapperTest, SettingsChangedDuringARunWaitForTheNextRun) {
    AddChild<ProbeCmd>(root, "change", [this](CScript&) {
        root.mProgress.Status = 0;
        root.mError.ProgramError = POLICY_IGNORE;
        return RUN_OK;
    });
    AddChild<ProbeCmd>(root, "fail",
                       [](CScript& s) { return s.ScriptErrorStatus("failed", *s.Root().mChild); });
    EXPECT_EQ(script.RunScript(host, false), RUN_SCRIPT_ERROR);
    EXPECT_EQ(host.progress.statusTexts, (std::vector<std::string>{"Script", "change", "fail"}));
    EXPECT_EQ(host.prompts.size(), 1u);

    // The host keeps the prompts of earlier runs, so the first run's prompt must go before the
    // second is judged.
    host.prompts.clear();
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
}

}  // namespace
}  // namespace tarn
