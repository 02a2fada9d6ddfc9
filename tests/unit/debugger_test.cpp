// The debugger's side of the run wrapper: where a debug run stops, Step,
// Run and Break, Quit under each User Abort policy, and Edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "model/command_editor.h"
#include "runtime/script.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;
using test::ScriptedHostError;
using Log = std::vector<std::string>;

// Runs small scripts in debug mode against a scripted host and checks the host's log of modes,
// command texts and requests. A test queues its requests first, with Press for a poll that finds
// one and Idle for polls that find none, then calls RunScript, which consumes them in order. The
// log, the wait count, the prompts and the final message then show where the run stopped and what
// let it go on. The queue has to match the stops: a paused run that finds it empty ends in an
// exception from the host.
class DebuggerTest : public testing::Test {
  protected:
    // The "text: " entries of the debugger log: where the run stopped or
    // passed.
    Log CommandTexts() const {
        // The prefix "text: " is six characters long, so "text: p1" yields "p1"; mode and request
        // entries are dropped.
        Log texts;
        for (const std::string& entry : host.debugLog) {
            if (entry.starts_with("text: ")) texts.push_back(entry.substr(6));
        }
        return texts;
    }

    CScript script;
    // Must stay below script: members are initialised in declaration order, and this reference
    // binds to the script's own root.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

class EmptyScriptTest : public DebuggerTest, public testing::WithParamInterface<DebugRequest> {};

TEST_P(EmptyScriptTest, StopsAtTheRootFirst) {
    host.Press(GetParam());
    EXPECT_EQ(script.RunScript(host, true), RUN_OK);
    // Leaving by Step logs the paused mode once more, so that the next command stops too; leaving
    // by Run switches to running.
    const std::string leave = GetParam() == REQUEST_RUN ? "mode: running" : "mode: paused";
    EXPECT_EQ(host.debugLog, (Log{"mode: paused", "text: Script", "mode: paused",
                                  "request: " + test::RequestName(GetParam()), leave}));
    EXPECT_EQ(host.debuggerWaits, 0) << "no pause after the pass that leaves the wait";
    EXPECT_EQ(host.messages.back().text, "Script completed OK");
}

INSTANTIATE_TEST_SUITE_P(Leave, EmptyScriptTest, testing::Values(REQUEST_STEP, REQUEST_RUN),
                         [](const auto& info) { return test::RequestName(info.param); });

TEST_F(DebuggerTest, StepStopsBeforeEveryCommandWithItsLabelExpandedThen) {
    auto& assign = AddChild<CAssignCmd>(root);
    assign.mVariable = "a";
    assign.mValue = "1";
    // The label can read "a is 1" only if it is expanded after the Assign has run, not when the
    // run starts.
    AddChild<CCommentCmd>(root).mComment = "a is [a]";
    // One Step for each stop: the root, the Assign and the Comment.
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_STEP);
    EXPECT_EQ(script.RunScript(host, true), RUN_OK);
    EXPECT_EQ(CommandTexts(), (Log{"Script", "a = 1", "a is 1"}));
}

TEST_F(DebuggerTest, WaitsBetweenPollsWhilePaused) {
    // Two polls find nothing and each is followed by a wait; the third finds Step and leaves at
    // once, hence two waits for three polls.
    host.Idle(2);
    host.Press(REQUEST_STEP);
    EXPECT_EQ(script.RunScript(host, true), RUN_OK);
    EXPECT_EQ(host.debugLog, (Log{"mode: paused", "text: Script", "mode: paused", "request: none",
                                  "request: none", "request: Step", "mode: paused"}));
    EXPECT_EQ(host.debuggerWaits, 2);
}

TEST_F(DebuggerTest, RunGoesOnUntilBreakPausesAtTheNextCommand) {
    auto& p1 = AddChild<ProbeCmd>(root, "p1");
    // Checks from inside p2 that the Break pressed before it did not keep p1 from finishing.
    AddChild<ProbeCmd>(root, "p2", [&p1](CScript&) {
        EXPECT_EQ(p1.Runs(), 1);
        return RUN_OK;
    });
    AddChild<ProbeCmd>(root, "p3");
    host.Press(REQUEST_RUN);
    host.Idle(1);               // nothing pressed while p1 is about to run
    host.Press(REQUEST_BREAK);  // pressed before p2
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_STEP);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    // While running, a command logs its text and one poll, with no "mode: paused" between them.
    // Break at p2 logs the mode twice, once for the request and once for the wait it leads to, and
    // p2 is held until the Step.
    EXPECT_EQ(host.debugLog,
              (Log{"mode: paused", "text: Script", "mode: paused", "request: Run",
                   "mode: running",              //
                   "text: p1", "request: none",  //
                   "text: p2", "request: Break", "mode: paused", "mode: paused", "request: Step",
                   "mode: paused",  //
                   "text: p3", "mode: paused", "request: Step", "mode: paused"}));
    // The empty poll at p1 costs no wait because the run was not paused; compare the two waits for
    // Idle(2) above.
    EXPECT_EQ(host.debuggerWaits, 0);
}

TEST_F(DebuggerTest, OnlyTheFirstOfTwoBreaksCounts) {
    AddChild<ProbeCmd>(root, "p1");
    AddChild<ProbeCmd>(root, "p2");
    host.Press(REQUEST_RUN);
    // Both requests are there for the same poll. The surplus one is logged as ignored before the
    // first is acted on, and one Step is then enough to leave p1.
    host.Press({REQUEST_BREAK, REQUEST_BREAK});
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_RUN);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    EXPECT_EQ(host.debugLog, (Log{"mode: paused", "text: Script", "mode: paused", "request: Run",
                                  "mode: running",  //
                                  "text: p1", "ignored: Break", "request: Break", "mode: paused",
                                  "mode: paused", "request: Step", "mode: paused",  //
                                  "text: p2", "mode: paused", "request: Run", "mode: running"}));
}

// One User Abort policy with the answers queued for its prompt and the outcome expected. Terminate
// shows a prompt but queues no answer, since its outcome does not depend on one; Ignore shows
// none.
struct QuitCase {
    const char* name;
    int32_t policy;
    std::vector<PromptAnswer> answers;
    RunStatus status;
    size_t prompts;
};

class QuitTest : public DebuggerTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, EndsOrKeepsWaitingAtTheSameCommand) {
    const QuitCase& c = GetParam();
    root.mError.UserAbort = c.policy;
    host.promptAnswers.assign(c.answers.begin(), c.answers.end());
    auto& probe = AddChild<ProbeCmd>(root, "probe");
    const bool ends = c.status == RUN_USER_ABORT;
    host.Press(REQUEST_STEP);
    host.Press(REQUEST_QUIT);
    // A refused Quit leaves the run paused at the probe, so it needs one more request; without it
    // the host would throw.
    if (!ends) host.Press(REQUEST_STEP);

    EXPECT_EQ(script.RunScript(host, true), c.status);

    // Quit is taken at the stop before the command, so an aborted run never executes the probe.
    EXPECT_EQ(probe.Runs(), ends ? 0 : 1);
    ASSERT_EQ(host.prompts.size(), c.prompts);
    if (c.prompts == 1) {
        EXPECT_EQ(host.prompts[0].title, "Abort");
        EXPECT_EQ(host.prompts[0].details, "Exception occurred in the command\n\nprobe");
    }
    // Compares the tail from the Quit on: one entry when the run ends, as nothing is logged after
    // it, and four when it goes on until the Step.
    const Log quitAndAfter(host.debugLog.end() - (ends ? 1 : 4), host.debugLog.end());
    EXPECT_EQ(quitAndAfter,
              ends ? (Log{"request: Quit"})
                   : (Log{"request: Quit", "mode: paused", "request: Step", "mode: paused"}));
    // The probe's text appears once even when Quit is refused: the run stays in the same stop and
    // does not announce it again.
    EXPECT_EQ(CommandTexts(), (Log{"Script", "probe"}));
    // A refused Quit is followed by one wait before the next poll, which finds the Step.
    EXPECT_EQ(host.debuggerWaits, ends ? 0 : 1);
    EXPECT_EQ(host.messages.back().text, ends ? "Script was aborted" : "Script completed OK");
}

INSTANTIATE_TEST_SUITE_P(
    Policies, QuitTest,
    testing::Values(QuitCase{"Terminate", POLICY_TERMINATE, {}, RUN_USER_ABORT, 1},
                    QuitCase{
                        "AskTerminate", POLICY_ASK, {PromptAnswer::Terminate}, RUN_USER_ABORT, 1},
                    QuitCase{"AskContinue", POLICY_ASK, {PromptAnswer::Continue}, RUN_OK, 1},
                    QuitCase{"Ignore", POLICY_IGNORE, {}, RUN_OK, 0}),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

// Edits an Assign's value as its dialog would; any other dialog is a fault.
class ValueEditor : public CommandEditor {
  public:
    int32_t Edit(CBaseCmd& cmd) override {
        // The cast below is valid only for an Assign, so any other tag is reported and left
        // unedited.
        if (cmd.Tag() != "Assign") {
            ADD_FAILURE() << "the dialog of " << cmd.Tag() << " was opened";
            return 0;
        }
        ++edits;
        static_cast<CAssignCmd&>(cmd).mValue = "edited";
        return 1;
    }

    int edits = 0;
};

class DebuggerEditTest : public DebuggerTest {
  protected:
    DebuggerEditTest() { CommandEditor::Install(&editor); }
    // The body of the destructor runs before the members are destroyed, so the editor is
    // uninstalled while it still exists.
    ~DebuggerEditTest() override { CommandEditor::Install(nullptr); }
    ValueEditor editor;
};

TEST_F(DebuggerEditTest, EditThenStepRunsTheCommandWithTheEditedValues) {
    auto& assign = AddChild<CAssignCmd>(root);
    assign.mVariable = "x";
    assign.mValue = "typed";
    host.Press(REQUEST_STEP);
    // Edit does not leave the stop: the label is logged again and a further Step is needed to run
    // the command.
    host.Press(REQUEST_EDIT);
    host.Press(REQUEST_STEP);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    EXPECT_EQ(editor.edits, 1);
    EXPECT_EQ(script.Variables().GetValue("x"), "edited");
    // The stop shows the edited label.
    const Log editAndAfter(host.debugLog.end() - 5, host.debugLog.end());
    EXPECT_EQ(editAndAfter, (Log{"request: Edit", "text: x = edited", "mode: paused",
                                 "request: Step", "mode: paused"}));
}

// The one Step leaves the root, and the stop at the probe finds the queue empty. The host's
// exception passes out through RunScript, so a test that queues too few requests fails at once.
TEST_F(DebuggerTest, AWaitWithNothingLeftToPressFailsInsteadOfHanging) {
    AddChild<ProbeCmd>(root, "probe");
    host.Press(REQUEST_STEP);
    EXPECT_THROW(script.RunScript(host, true), ScriptedHostError);
}

}  // namespace
}  // namespace tarn
