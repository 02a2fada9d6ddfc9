// Alert: the message box it shows, the answer it stores, and Cancel as a
// user abort.
#include "commands/alert_cmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_cases.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/case_name.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::AskedMessage;
using test::ProbeCmd;
using test::ScriptedHost;

// Each test adds commands under the script's root, queues the host's answers, runs the script,
// then reads what the host recorded and which variables the run left. Members are built in the
// order declared, so script must stay ahead of root, which binds to a command inside it.
class AlertTest : public testing::Test {
  protected:
    AlertTest() { root.mProgress.Progress = 0; }

    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// No field is set, so everything expected here is a default of the command. The label shows
// <<blank>> for the empty message, while the box gets the empty text itself. No answer is queued,
// so the host presses OK.
TEST_F(AlertTest, ANewAlertShowsAnEmptyInformationWithOk) {
    auto& alert = AddChild<CAlertCmd>(root);
    EXPECT_EQ(alert.GetLabel(), "Information: <<blank>>");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(
        host.asks,
        (std::vector<AskedMessage>{{"", "Tarn", MessageIcon::Information, MessageButtons::Ok}}));
    EXPECT_TRUE(script.Variables().Empty()) << "no variable is named, none is set";
}

TEST_F(AlertTest, AQuestionWithoutAnAnswerEndsTheRunWhateverThePolicy) {
    // Ignore is the policy under which a Cancel passes without a prompt (the Ignore case of
    // AlertCancelTest). Were a missing answer handled like a Cancel, this run would go on and the
    // probe after the alert would run.
    root.mError.UserAbort = POLICY_IGNORE;
    auto& alert = AddChild<CAlertCmd>(root);
    alert.mMessage = "Delete every file in [dir]?";
    alert.mButtons = CAlertCmd::BUTTONS_YES_NO;
    alert.mVariable = "answer";
    auto& after = AddChild<ProbeCmd>(root, "after", [](CScript&) { return RUN_OK; });
    host.askAnswers = {MessageAnswer::None};

    // The definition reaches the run as the variable dir, so [dir] in the message becomes /srv/old
    // both in the quoted question and in the command's label.
    const std::vector<Definition> dir{{"dir", "/srv/old"}};
    EXPECT_EQ(script.RunScript(host, false, dir), RUN_USER_ABORT);

    EXPECT_EQ(after.Runs(), 0);
    EXPECT_EQ(script.Variables().Find("answer"), nullptr) << "no answer is stored";
    EXPECT_TRUE(host.prompts.empty());
    // An ASSERT, since the lines below index both messages; going on with fewer would read past
    // the end of the vector.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text,
              "No answer may be given to the question \"Delete every file in /srv/old?\" of the "
              "command Information: Delete every file in /srv/old?; the run ends");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(host.messages[1].text, "Script was aborted");
    ASSERT_EQ(host.reports.size(), 1u);
    // The end of the run is reported as a user abort with the outcome Terminate, although the
    // policy set above is Ignore.
    EXPECT_EQ(host.reports[0].errorClass, CLASS_USER_ABORT);
    EXPECT_EQ(host.reports[0].outcome, ReportOutcome::Terminate);
}

TEST_F(AlertTest, ExpandsMessageAndTitle) {
    // The variable is set by a command that runs just before the alert, so "Copy 3 files?" can
    // only appear if the message is expanded when the alert executes, not when the run starts.
    AddChild<ProbeCmd>(root, "n = 3", [](CScript& s) {
        s.Variables().SetValue("n", "3");
        return RUN_OK;
    });
    auto& alert = AddChild<CAlertCmd>(root);
    alert.mMessage = "Copy [n] files?";
    alert.mTitle = "Copy - [:version]";
    alert.mButtons = CAlertCmd::BUTTONS_YES_NO;
    alert.mVariable = "answer";
    // No is not the first button of a Yes/No box. The host answers Yes when its queue is empty, so
    // a stored "No" proves that the queued answer came through.
    host.askAnswers = {MessageAnswer::No};

    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    EXPECT_EQ(host.asks,
              (std::vector<AskedMessage>{{"Copy 3 files?", "Copy - Version 1.0",
                                          MessageIcon::Information, MessageButtons::YesNo}}));
    EXPECT_EQ(script.Variables().GetValue("answer"), "No");
}

// One box and one answer to it. The answer must be among the buttons the box offers, or the host
// throws. The stored text is also part of the test's name, so it may hold only letters, digits and
// underscores.
struct AnswerCase {
    int32_t buttons;
    MessageAnswer answer;
    const char* stored;
};

// The buttons value indexes the table directly, so the table must keep the order of the BUTTONS_
// values and a case may use only 0 to 3. Yes/No answered with No gives "YesNo_answered_No".
std::string AnswerCaseName(const testing::TestParamInfo<AnswerCase>& info) {
    static const char* const kButtons[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel"};
    return std::string(kButtons[info.param.buttons]) + "_answered_" + info.param.stored;
}

class AlertAnswerTest : public AlertTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AlertAnswerTest, StoresTheAnswersName) {
    auto& alert = AddChild<CAlertCmd>(root);
    alert.mButtons = GetParam().buttons;
    alert.mVariable = "answer";
    // With AutoCancel set, a Cancel is a user abort that the policy decides on. Clearing it lets
    // the rows answered with Cancel end with RUN_OK like the others.
    alert.mAutoCancel = 0;
    host.askAnswers = {GetParam().answer};
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("answer", "<unset>"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AlertAnswerTest,
    testing::Values(AnswerCase{CAlertCmd::BUTTONS_OK, MessageAnswer::Ok, "Ok"},
                    AnswerCase{CAlertCmd::BUTTONS_OK_CANCEL, MessageAnswer::Ok, "Ok"},
                    AnswerCase{CAlertCmd::BUTTONS_OK_CANCEL, MessageAnswer::Cancel, "Cancel"},
                    AnswerCase{CAlertCmd::BUTTONS_YES_NO, MessageAnswer::Yes, "Yes"},
                    AnswerCase{CAlertCmd::BUTTONS_YES_NO, MessageAnswer::No, "No"},
                    AnswerCase{CAlertCmd::BUTTONS_YES_NO_CANCEL, MessageAnswer::Cancel, "Cancel"}),
    AnswerCaseName);

// The answers go to the error prompt, not to the alert, whose own answer the test picks from the
// buttons. The prompts field is how many error prompts the run must show, 0 or 1.
struct CancelCase {
    const char* name;
    int32_t autoCancel;
    int32_t buttons;
    int32_t policy;
    std::vector<PromptAnswer> answers;
    RunStatus status;
    size_t prompts;
};

class AlertCancelTest : public AlertTest, public testing::WithParamInterface<CancelCase> {};

// The alert's Cancel is stored first, then becomes an abort if AutoCancel is set, and the policy
// settles the rest. In AskContinue the one prompt is answered Continue, so the status is RUN_OK,
// the next command runs once and the last message is "Script completed OK". In Terminate nothing
// is queued for the prompt, the host answers Terminate, and the next command does not run.
TEST_P(AlertCancelTest, CancelIsAUserAbortOnlyWithAutoCancel) {
    const CancelCase& c = GetParam();
    root.mError.UserAbort = c.policy;
    host.promptAnswers.assign(c.answers.begin(), c.answers.end());
    auto& alert = AddChild<CAlertCmd>(root);
    alert.mButtons = c.buttons;
    alert.mAutoCancel = c.autoCancel;
    alert.mVariable = "answer";
    // The box's Cancel when it has one; a box with only OK can answer
    // nothing else.
    if (c.buttons != CAlertCmd::BUTTONS_OK) host.askAnswers = {MessageAnswer::Cancel};
    // The callback looks at the variable in the middle of the run, before the prompt is answered.
    // After the run the order could no longer be told, as the variable would hold "Cancel" either
    // way. Cases without a prompt do not reach it.
    host.onPrompt = [this](const ErrorPrompt&) {
        EXPECT_EQ(script.Variables().GetValue("answer"), "Cancel")
            << "the answer is stored before the abort is reported";
    };
    auto& next = AddChild<ProbeCmd>(root, "next");

    EXPECT_EQ(script.RunScript(host, false), c.status);

    // Must stop the test on a mismatch, because the block below reads the first prompt.
    ASSERT_EQ(host.prompts.size(), c.prompts);
    if (c.prompts == 1) {
        EXPECT_EQ(host.prompts[0].title, "Abort");
        EXPECT_EQ(host.prompts[0].message, "Script has been terminated by an Abort");
        EXPECT_EQ(host.prompts[0].details,
                  "Exception occurred in the command\n\nInformation: <<blank>>");
    }
    EXPECT_EQ(next.Runs(), c.status == RUN_OK ? 1 : 0);
    EXPECT_EQ(host.messages.back().text,
              c.status == RUN_OK ? "Script completed OK" : "Script was aborted");
}

// AutoCancelClear and OkOnlyCannotCancel keep the Terminate policy on purpose: an abort would end
// the run there, so RUN_OK shows that none was raised. The first has the flag cleared, the second
// has the flag set but a box that can only answer OK.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertCancelTest,
    testing::Values(
        CancelCase{
            "Terminate", 1, CAlertCmd::BUTTONS_OK_CANCEL, POLICY_TERMINATE, {}, RUN_USER_ABORT, 1},
        CancelCase{"AskContinue",
                   1,
                   CAlertCmd::BUTTONS_OK_CANCEL,
                   POLICY_ASK,
                   {PromptAnswer::Continue},
                   RUN_OK,
                   1},
        CancelCase{"Ignore", 1, CAlertCmd::BUTTONS_YES_NO_CANCEL, POLICY_IGNORE, {}, RUN_OK, 0},
        CancelCase{"AutoCancelClear",
                   0,
                   CAlertCmd::BUTTONS_YES_NO_CANCEL,
                   POLICY_TERMINATE,
                   {},
                   RUN_OK,
                   0},
        CancelCase{
            "OkOnlyCannotCancel", 1, CAlertCmd::BUTTONS_OK, POLICY_TERMINATE, {}, RUN_OK, 0}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

struct LookCase {
    int32_t type;
    int32_t buttons;
    MessageIcon icon;
    MessageButtons offered;
    const char* label;
};

class AlertLookTest : public AlertTest, public testing::WithParamInterface<LookCase> {};

// No answer is queued, so the host presses the first button of each box, OK or Yes. That is why
// boxes with a Cancel also end with RUN_OK here, whatever AutoCancel holds.
TEST_P(AlertLookTest, TypeAndButtonsChooseIconButtonsAndLabel) {
    const LookCase& c = GetParam();
    auto& alert = AddChild<CAlertCmd>(root);
    alert.mType = c.type;
    alert.mButtons = c.buttons;
    alert.mMessage = "Disk full";
    EXPECT_EQ(alert.GetLabel(), c.label);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    ASSERT_EQ(host.asks.size(), 1u);
    EXPECT_EQ(host.asks[0].icon, c.icon);
    EXPECT_EQ(host.asks[0].buttons, c.offered);
}

// The last two rows hold values out of range. A type outside 0 to 4 gives no icon and an empty
// word before the colon, and buttons outside 0 to 3 fall back to OK alone. Type 4 has no icon
// either but keeps its word, "Message".
INSTANTIATE_TEST_SUITE_P(
    Fields, AlertLookTest,
    testing::Values(
        LookCase{0, 0, MessageIcon::Information, MessageButtons::Ok, "Information: Disk full"},
        LookCase{1, 1, MessageIcon::Warning, MessageButtons::OkCancel, "Warning: Disk full"},
        LookCase{2, 2, MessageIcon::Stop, MessageButtons::YesNo, "Error: Disk full"},
        LookCase{3, 3, MessageIcon::Question, MessageButtons::YesNoCancel, "Query: Disk full"},
        LookCase{4, 0, MessageIcon::None, MessageButtons::Ok, "Message: Disk full"},
        LookCase{5, 4, MessageIcon::None, MessageButtons::Ok, ": Disk full"},
        LookCase{-1, -1, MessageIcon::None, MessageButtons::Ok, ": Disk full"}),
    [](const auto& info) {
        // The text has blanks, and minus signs in the last row, which gtest does not accept in a
        // test name, so it goes through CaseName first.
        return test::CaseName("type " + std::to_string(info.param.type) + " buttons " +
                              std::to_string(info.param.buttons));
    });

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(
    Alert, CommandRecordTest,
    testing::Values(test::Record("Alert", 0, 1,
                                 TextPair("Title", "Tarn") + TextPair("Message", "") +
                                     WordPair("Type", 0) + WordPair("Buttons", 0) +
                                     TextPair("Variable", "") + WordPair("AutoCancel", 1))),
    test::RecordCaseName);

// The lambda copies type and message. It is called when the test makes its command, long after
// this function has returned, so capturing by reference would leave it reading dead arguments.
test::MakeCommand AlertOf(int32_t type, std::string message) {
    return test::With<CAlertCmd>([=](CAlertCmd& c) {
        c.mType = type;
        c.mMessage = message;
    });
}

// These labels show the message as typed: [x] stays [x], though a run would expand it in the box.
// An empty message becomes <<blank>>, and one with a blank at its edge is put in quotes so that
// the blank can be seen.
INSTANTIATE_TEST_SUITE_P(
    Alert, CommandLabelTest,
    testing::Values(test::LabelCase{"Information", AlertOf(0, "Done"), "Information: Done"},
                    test::LabelCase{"Warning", AlertOf(1, "Disk is nearly full"),
                                    "Warning: Disk is nearly full"},
                    test::LabelCase{"Error", AlertOf(2, "Failed"), "Error: Failed"},
                    test::LabelCase{"Question", AlertOf(3, "Go on?"), "Query: Go on?"},
                    test::LabelCase{"NoIcon", AlertOf(4, "Hello"), "Message: Hello"},
                    test::LabelCase{"TypeTooHigh", AlertOf(5, "Hello"), ": Hello"},
                    test::LabelCase{"TypeNegative", AlertOf(-1, "Hello"), ": Hello"},
                    test::LabelCase{"EmptyMessage", AlertOf(0, ""), "Information: <<blank>>"},
                    test::LabelCase{"MessageWithBlankEdge", AlertOf(0, "Done "),
                                    "Information: \"Done \""},
                    test::LabelCase{"MessageNotExpanded", AlertOf(0, "[x]"), "Information: [x]"}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
