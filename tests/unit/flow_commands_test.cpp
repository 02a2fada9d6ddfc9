// If and While: the condition test, repetition, and how a status from deep
// inside nested containers ends the whole run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/while_cmd.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;

// True for a text that starts with 't' or 'y'.
CCondition Logical(std::string exp1) {
    // The text is stored as given, so a reference such as "[go]" stays unexpanded here and is
    // looked up again at each test. The loops below end through that.
    CCondition condition;
    condition.mInterp = INTERP_LOGICAL;
    condition.mOperator = 0;
    condition.mExp1 = std::move(exp1);
    return condition;
}

// The new command goes behind the children the parent already has, so the order of the calls in a
// test is the order in which the commands run.
CAssignCmd& AddAssign(CBaseCmd& parent, std::string variable, std::string value) {
    auto& assign = AddChild<CAssignCmd>(parent);
    assign.mVariable = std::move(variable);
    assign.mValue = std::move(value);
    return assign;
}

class FlowTest : public testing::Test {
  protected:
    // The script must stay declared before root, because members are initialised in order of
    // declaration and root refers into it.
    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// One setup of an If and whether its children should run. Rows may give fewer than four entries:
// the rest become null or 0, so {"no"} sets the first condition alone.
struct TestCase {
    const char* name;
    std::array<const char*, 4> exp1;  // null: the condition is not set
    std::array<int32_t, 4> nots;
    // With 0 every set condition must pass, with 1 a single pass is enough. Any other value, here
    // 2, fails as soon as a condition is set, yet passes when none is.
    int32_t andOr;
    bool passes;
};

// A Not is applied before the results are joined: in AnyWithNot "yes" turns into a fail and "no"
// into a pass, so one of the two passes. A Not beside an unset condition is ignored, as in
// OnlyTwoAndFourSet, where the Nots sit on one and three.
const TestCase kTestCases[] = {
    {"NoCondition", {}, {}, 0, true},
    {"NoConditionAny", {}, {}, 1, true},
    {"NoConditionOtherAndOr", {}, {}, 2, true},
    {"NotOfUnsetConditionsPlaysNoPart", {}, {1, 1, 1, 1}, 0, true},
    {"AllPass", {"yes", "yes", "yes", "yes"}, {}, 0, true},
    {"OneOfAllFails", {"yes", "no", "yes", "yes"}, {}, 0, false},
    {"OnlyTwoAndFourSet", {nullptr, "yes", nullptr, "yes"}, {1, 0, 1, 0}, 0, true},
    {"OnlyTwoAndFourSetOneFails", {nullptr, "yes", nullptr, "no"}, {}, 0, false},
    {"AnyOnePasses", {"no", "no", "yes", "no"}, {}, 1, true},
    {"AnyNonePasses", {"no", "no", "no", "no"}, {}, 1, false},
    {"NotMakesAFalseConditionPass", {"no"}, {1}, 0, true},
    {"NotMakesATrueConditionFail", {"yes"}, {1}, 0, false},
    {"AnyWithNot", {"yes", "no"}, {1, 1}, 1, true},
    {"OtherAndOrFailsWhenSet", {"yes"}, {}, 2, false},
    {"ExpandedWhenTested", {"[flag]"}, {}, 0, true},
};

class IfTest : public FlowTest, public testing::WithParamInterface<TestCase> {};

TEST_P(IfTest, RunsItsChildrenOnceWhenTheTestPasses) {
    const TestCase& c = GetParam();
    // Needed by ExpandedWhenTested only. The variable gets its value during the run, so "[flag]"
    // reads as "yes" only if it is expanded when the If tests it.
    AddAssign(root, "flag", "yes");
    auto& cmd = AddChild<CIfCmd>(root);
    for (size_t i = 0; i < 4; ++i) {
        // A null leaves the condition as the command made it, which is what unset means here.
        // Logical(nullptr) would build a std::string from a null pointer.
        if (c.exp1[i] != nullptr) cmd.mConditions[i] = Logical(c.exp1[i]);
    }
    cmd.mNot = c.nots;
    cmd.mAndOr = c.andOr;
    auto& child = AddChild<ProbeCmd>(cmd, "child");
    auto& next = AddChild<ProbeCmd>(root, "next");

    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    EXPECT_EQ(child.Runs(), c.passes ? 1 : 0);
    // The command after the If runs in both outcomes: a test that fails skips the children but is
    // no error.
    EXPECT_EQ(next.Runs(), 1);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Conditions, IfTest, testing::ValuesIn(kTestCases),
                         [](const testing::TestParamInfo<TestCase>& info) {
                             return info.param.name;
                         });

// The first test passes through a, as b has no value yet. The runs then leave b, a, and both
// passing, and the fourth leaves neither, so the fifth test ends the loop after 4 runs. The last
// pair is there for a loop that goes on too long: it would be seen as a fifth run.
TEST_F(FlowTest, WhileWithAnyEndsAtTheFirstTestInWhichNoneOfItsConditionsPasses) {
    // The values of a and b each iteration leaves behind.
    const std::vector<std::pair<const char*, const char*>> left{
        {"no", "yes"}, {"yes", "no"}, {"yes", "yes"}, {"no", "no"}, {"yes", "yes"}};
    AddAssign(root, "a", "yes");
    auto& loop = AddChild<CWhileCmd>(root);
    loop.mConditions[0] = Logical("[a]");
    loop.mConditions[1] = Logical("[b]");
    loop.mAndOr = 1;
    // Declared apart from its value because the action refers to the probe it belongs to. The
    // action first runs in RunScript, when the pointer has been set.
    ProbeCmd* body = nullptr;
    body = &AddChild<ProbeCmd>(loop, "body", [&](CScript& s) {
        // Runs() already counts the run in progress, so the first run reads pair 0. Reading past
        // the pairs throws instead of looping on.
        const auto& [a, b] = left.at(static_cast<size_t>(body->Runs() - 1));
        s.Variables().SetValue("a", a);
        s.Variables().SetValue("b", b);
        return RUN_OK;
    });
    auto& next = AddChild<ProbeCmd>(root, "next");

    EXPECT_EQ(script.RunScript(host, false), RUN_OK);

    EXPECT_EQ(body->Runs(), 4);
    EXPECT_EQ(next.Runs(), 1);
}

TEST_F(FlowTest, AChildsStatusEndsTheWhileAtOnce) {
    // Should the status be lost, "more" still ends the loop after ten passes.
    AddAssign(root, "more", "yes");
    auto& loop = AddChild<CWhileCmd>(root);
    loop.mConditions[0] = Logical("[more]");
    ProbeCmd* before = nullptr;
    before = &AddChild<ProbeCmd>(loop, "before", [&before](CScript& s) {
        if (before->Runs() == 10) s.Variables().SetValue("more", "no");
        return RUN_OK;
    });
    // Sits between two probes so that their counts show where the pass broke off: in the third
    // pass "before" has run 3 times and "after" still 2.
    AddChild<ProbeCmd>(loop, "fails third time", [&before](CScript&) {
        return before->Runs() == 3 ? RUN_SYSTEM_ERROR : RUN_OK;
    });
    auto& after = AddChild<ProbeCmd>(loop, "after");
    auto& next = AddChild<ProbeCmd>(root, "next");

    EXPECT_EQ(script.RunScript(host, false), RUN_SYSTEM_ERROR);

    EXPECT_EQ(before->Runs(), 3);
    EXPECT_EQ(after.Runs(), 2);
    EXPECT_EQ(next.Runs(), 0);
}

// Without conditions the test passes each time, and without children nothing inside can end the
// loop, so cancelling is the only way out.
TEST_F(FlowTest, AWhileWithoutChildrenIsCancelledOncePerIteration) {
    root.mError.UserAbort = POLICY_ASK;
    // Answers are used in order: the first cancel is passed over and the second ends the run.
    host.promptAnswers = {PromptAnswer::Continue, PromptAnswer::Terminate};
    AddChild<CWhileCmd>(root);
    // Checks 1 and 2 are the wrappers of the root and the While; from the
    // second iteration on, the While checks before each.
    host.CancelBeforeCheck(5);
    // By that count, check n from 3 on comes before iteration n - 1, so the cancels fall before
    // iterations 4 and 8. A Continue must also use up its cancel: one still pending would ask
    // again at check 6 and take the Terminate there.
    host.CancelBeforeCheck(9);

    EXPECT_EQ(script.RunScript(host, false), RUN_USER_ABORT);

    EXPECT_EQ(host.progress.checks, 9);
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].title, "Abort");
    EXPECT_EQ(host.prompts[1].details,
              "Exception occurred in the command\n\nWhile <<No condition>>");
}

// One Exit inside three containers, with the policy and answers that decide whether it ends the
// run.
struct ExitCase {
    const char* name;
    int32_t failed;  // the Exit's Failed
    int32_t policy;
    std::vector<PromptAnswer> answers;
    RunStatus status;
    size_t prompts;
    int innerRuns;  // of the commands around the Exit in the List Loop
    int tailRuns;   // of the commands after each container
};

class NestedExitTest : public FlowTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(NestedExitTest, EndsTheWholeRunOrIsPassedOver) {
    const ExitCase& c = GetParam();
    // Set on the root alone, yet it governs an Exit three containers further down.
    root.mError.Exit = c.policy;
    host.promptAnswers.assign(c.answers.begin(), c.answers.end());
    AddAssign(root, "go", "yes");
    // Has no conditions, so it always passes and serves purely as a container the status must
    // cross.
    auto& ifCmd = AddChild<CIfCmd>(root);
    auto& whileCmd = AddChild<CWhileCmd>(ifCmd);
    whileCmd.mConditions[0] = Logical("[go]");
    auto& listLoop = AddChild<CListLoopCmd>(whileCmd);
    // Two items, so an Exit that is passed over is met twice, which is why the Continue cases need
    // two answers.
    listLoop.mList = "a\r\nb";
    listLoop.mVariable = "v";
    auto& before = AddChild<ProbeCmd>(listLoop, "before");
    AddChild<CExitCmd>(listLoop).mFailed = c.failed;
    auto& after = AddChild<ProbeCmd>(listLoop, "after");
    // Ends the While after one pass when the Exit is passed over. The inner commands then run 2
    // times, once per item, and the tails once.
    AddAssign(whileCmd, "go", "no");
    auto& whileTail = AddChild<ProbeCmd>(whileCmd, "while tail");
    auto& ifTail = AddChild<ProbeCmd>(ifCmd, "if tail");
    auto& rootTail = AddChild<ProbeCmd>(root, "root tail");

    EXPECT_EQ(script.RunScript(host, false), c.status);

    // In a run that ends, "before" has already run for the first item when the Exit is reached,
    // while "after" has not, so the two counts differ by one there.
    EXPECT_EQ(before.Runs(), c.status != RUN_OK ? 1 : c.innerRuns);
    EXPECT_EQ(after.Runs(), c.innerRuns);
    for (const ProbeCmd* tail : {&whileTail, &ifTail, &rootTail}) {
        EXPECT_EQ(tail->Runs(), c.tailRuns) << tail->GetLabel();
    }
    ASSERT_EQ(host.prompts.size(), c.prompts);
    for (const ErrorPrompt& prompt : host.prompts) {
        EXPECT_EQ(prompt.title, "Exit");
        EXPECT_EQ(prompt.message, c.failed != 0
                                      ? "Script has been ended as failed by an Exit command"
                                      : "Script has been terminated by an Exit command");
        EXPECT_EQ(prompt.details, std::string("Exception occurred in the command\n\n") +
                                      (c.failed != 0 ? "Exit (failed)" : "Exit"));
    }
    const char* summary = c.status == RUN_EXIT     ? "Script was terminated by an Exit command"
                          : c.status == RUN_FAILED ? "Script was ended as failed by an Exit command"
                                                   : "Script completed OK";
    EXPECT_EQ(host.messages.back().text, summary);
}

// The four failed cases repeat the first four with only RUN_EXIT changed to RUN_FAILED.
// POLICY_TERMINATE still shows its prompt but takes no answer from the list, whereas POLICY_IGNORE
// shows none and otherwise runs like Continue.
INSTANTIATE_TEST_SUITE_P(
    Policies, NestedExitTest,
    testing::Values(
        ExitCase{"Terminate", 0, POLICY_TERMINATE, {}, RUN_EXIT, 1, 0, 0},
        ExitCase{"AskTerminate", 0, POLICY_ASK, {PromptAnswer::Terminate}, RUN_EXIT, 1, 0, 0},
        ExitCase{"AskContinue",
                 0,
                 POLICY_ASK,
                 {PromptAnswer::Continue, PromptAnswer::Continue},
                 RUN_OK,
                 2,
                 2,
                 1},
        ExitCase{"Ignore", 0, POLICY_IGNORE, {}, RUN_OK, 0, 2, 1},
        ExitCase{"FailedTerminate", 1, POLICY_TERMINATE, {}, RUN_FAILED, 1, 0, 0},
        ExitCase{
            "FailedAskTerminate", 1, POLICY_ASK, {PromptAnswer::Terminate}, RUN_FAILED, 1, 0, 0},
        ExitCase{"FailedAskContinue",
                 1,
                 POLICY_ASK,
                 {PromptAnswer::Continue, PromptAnswer::Continue},
                 RUN_OK,
                 2,
                 2,
                 1},
        ExitCase{"FailedIgnore", 1, POLICY_IGNORE, {}, RUN_OK, 0, 2, 1}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// ---- The record and labels that every type has.

using model_test::TextPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(ExitAndComment, CommandRecordTest,
                         testing::Values(test::Record("Exit", 0, 9, ""),
                                         test::Record("Comment", 0, 13, TextPair("Comment", ""))),
                         test::RecordCaseName);

INSTANTIATE_TEST_SUITE_P(
    ExitAndComment, CommandLabelTest,
    testing::Values(test::LabelCase{"Exit", test::With<CExitCmd>(), "Exit"},
                    test::LabelCase{"ExitFailed",
                                    test::With<CExitCmd>([](CExitCmd& c) { c.mFailed = 1; }),
                                    "Exit (failed)"},
                    test::LabelCase{"Comment", test::With<CCommentCmd>([](CCommentCmd& c) {
                                        // The label is the comment's own text: outer blanks stay
                                        // and [x] is not expanded. An empty comment therefore has
                                        // an empty label.
                                        c.mComment = "  keep [x] as is ";
                                    }),
                                    "  keep [x] as is "},
                    test::LabelCase{"EmptyComment", test::With<CCommentCmd>(), ""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
