// The four reports with their policies and error prompt, the system error
// text, and the summary at the end of a run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/last_error.h"
#include "runtime/script.h"
#include "support/case_name.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;
using test::ShownMessage;

// Checks what the scripted host receives when a script reports an error or ends: the prompt, the
// record of the report, the wording of a system error and the closing message. RunReport plants
// one probe command that makes the report from inside a run and hands back the report's answer,
// which says whether the script must end. Policies, variables and prompt answers have to be set
// before it is called, since it runs the script at once. The summary tests make no report; their
// probe simply returns the status under test.
class ReportTestBase : public testing::Test {
  protected:
    ReportTestBase() { root.mProgress.Progress = 0; }

    // Runs a script whose one command makes `report` and keeps its answer.
    template <typename Report>
    bool RunReport(Report report) {
        // Stays false if the command never runs, so a case that expects false also needs the count
        // of records or prompts to show that the report was made.
        bool ended = false;
        // The callback needs the command it belongs to, which is known only once AddChild returns.
        // It captures this pointer by reference and so sees the value assigned before RunScript
        // starts.
        ProbeCmd* probe = nullptr;
        probe = &AddChild<ProbeCmd>(root, "Copy [file]", [&](CScript& s) {
            ended = report(s, *probe);
            return RUN_OK;
        });
        script.RunScript(host, false);
        return ended;
    }

    CScript script;
    // Bound to the script's own root, so it must stay declared below script: members are
    // initialized in the order of their declaration.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// One kind of report. The member pointer picks the single policy that the report must obey, and
// the plain function pointer means that the lambdas in the table can capture nothing.
struct ClassCase {
    const char* name;
    int32_t ErrorPolicies::*policy;
    bool (*report)(CScript&, const CBaseCmd&);
    const char* title;
    std::string message;
    int32_t errorClass;
};

// The system error text is built with strerror because its wording belongs to the C library.
const ClassCase kClasses[] = {
    {"ScriptError", &ErrorPolicies::ProgramError,
     [](CScript& s, const CBaseCmd& c) { return s.ReportScriptError("Name cannot be blank", c); },
     "Script Error", "Name cannot be blank", CLASS_SCRIPT_ERROR},
    {"SystemError", &ErrorPolicies::SystemError,
     [](CScript& s, const CBaseCmd& c) { return s.ReportSystemError("Cannot read", c, ENOENT); },
     "System Error", std::string("Cannot read - ") + std::strerror(ENOENT), CLASS_SYSTEM_ERROR},
    {"UserAbort", &ErrorPolicies::UserAbort,
     [](CScript& s, const CBaseCmd& c) { return s.ReportUserAbort(c); }, "Abort",
     "Script has been terminated by an Abort", CLASS_USER_ABORT},
    {"Exit", &ErrorPolicies::Exit, [](CScript& s, const CBaseCmd& c) { return s.ReportExit(c); },
     "Exit", "Script has been terminated by an Exit command", CLASS_EXIT},
};

// One policy value with the user's answers, and what must follow: whether a prompt appears,
// whether it offers to continue, and whether the report asks for the script to end.
struct PolicyCase {
    const char* name;
    int32_t policy;
    std::vector<PromptAnswer> answers;
    bool prompted;
    bool ask;
    bool ends;
};

// An answer of Continue counts only under POLICY_ASK. The value 7 must act like POLICY_TERMINATE:
// a prompt that does not ask, and an end to the script despite Continue.
const PolicyCase kPolicies[] = {
    {"Terminate", POLICY_TERMINATE, {PromptAnswer::Terminate}, true, false, true},
    // Closing the prompt without Terminate still ends the script.
    {"TerminateClosed", POLICY_TERMINATE, {PromptAnswer::Continue}, true, false, true},
    {"AskTerminate", POLICY_ASK, {PromptAnswer::Terminate}, true, true, true},
    {"AskContinue", POLICY_ASK, {PromptAnswer::Continue}, true, true, false},
    {"Ignore", POLICY_IGNORE, {}, false, false, false},
    {"UnknownIsTerminate", 7, {PromptAnswer::Continue}, true, false, true},
};

class ReportTest : public ReportTestBase,
                   public testing::WithParamInterface<std::tuple<ClassCase, PolicyCase>> {};

TEST_P(ReportTest, AppliesThePolicyOfItsClass) {
    const auto& [c, p] = GetParam();
    // Only the policy of the class under test is changed, so a report that consulted another
    // class's policy would miss the expected result in some of the cases.
    root.mError.*c.policy = p.policy;
    host.promptAnswers.assign(p.answers.begin(), p.answers.end());
    // Declared without a value, so [file] expands to nothing: the record must read "Copy " while
    // the prompt's details keep "Copy [file]".
    script.Variables().Declare("file");

    EXPECT_EQ(RunReport(c.report), p.ends);

    // Every report is recorded with what its policy decided.
    const ReportOutcome outcome = !p.prompted ? ReportOutcome::Ignore
                                  : p.ends    ? ReportOutcome::Terminate
                                              : ReportOutcome::Continue;
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].errorClass, c.errorClass);
    EXPECT_EQ(host.reports[0].message, c.message);
    EXPECT_EQ(host.reports[0].command, "Copy ") << "the record names the expanded label";
    EXPECT_EQ(host.reports[0].outcome, outcome);

    // Stops here on a wrong count, because prompts[0] is read below. Ignored reports must leave no
    // prompt at all, and their check ends with the return.
    ASSERT_EQ(host.prompts.size(), p.prompted ? 1u : 0u);
    if (!p.prompted) return;
    const ErrorPrompt& prompt = host.prompts[0];
    EXPECT_EQ(prompt.title, c.title);
    EXPECT_EQ(prompt.message, c.message);
    EXPECT_EQ(prompt.ask, p.ask);
    EXPECT_EQ(prompt.instructions,
              p.ask ? "Press Terminate to end the script, or press Continue to ignore this "
                      "message and carry on."
                    : "Press Terminate to end the script");
    EXPECT_EQ(prompt.details, "Exception occurred in the command\n\nCopy [file]")
        << "Details shows the label unexpanded";
}

// Four classes times six policies give 24 tests, with names such as UserAbort_AskContinue.
INSTANTIATE_TEST_SUITE_P(ClassesAndPolicies, ReportTest,
                         testing::Combine(testing::ValuesIn(kClasses),
                                          testing::ValuesIn(kPolicies)),
                         [](const testing::TestParamInfo<std::tuple<ClassCase, PolicyCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

struct SystemTextCase {
    const char* name;
    int code;       // passed by the caller
    int lastError;  // the thread's last platform error at the time
    std::string text;
};

// The caller's code wins over the last error: EACCES is named although ENOENT is set. A code of 0
// falls back to the last error, and if that is 0 too the message gets no " - " and no text.
const SystemTextCase kSystemTexts[] = {
    {"CallersCode", EACCES, ENOENT, std::string("Cannot open - ") + std::strerror(EACCES)},
    {"LastErrorWhenCodeIsZero", 0, ENOENT, std::string("Cannot open - ") + std::strerror(ENOENT)},
    {"MessageAloneWhenBothAreZero", 0, 0, "Cannot open"},
};

class SystemErrorTextTest : public ReportTestBase,
                            public testing::WithParamInterface<SystemTextCase> {};

TEST_P(SystemErrorTextTest, NamesTheErrorCodesText) {
    const SystemTextCase& c = GetParam();
    RunReport([&c](CScript& s, const CBaseCmd& cmd) {
        // Set inside the command, right before the report, so that nothing the run does on its way
        // here can replace the value.
        platform::SetLastError(c.lastError);
        return s.ReportSystemError("Cannot open", cmd, c.code);
    });
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message, c.text);
}

INSTANTIATE_TEST_SUITE_P(Codes, SystemErrorTextTest, testing::ValuesIn(kSystemTexts),
                         [](const testing::TestParamInfo<SystemTextCase>& info) {
                             return info.param.name;
                         });

struct SummaryCase {
    RunStatus status;
    ShownMessage summary;
};

class SummaryTest : public ReportTestBase, public testing::WithParamInterface<SummaryCase> {};

// The status comes straight from the probe, so the one message expected is the summary itself.
// RunScript must also return that status unchanged.
TEST_P(SummaryTest, NamesTheFinalStatus) {
    const RunStatus status = GetParam().status;
    AddChild<ProbeCmd>(root, "end", [status](CScript&) { return status; });
    EXPECT_EQ(script.RunScript(host, false), status);
    EXPECT_EQ(host.messages, std::vector<ShownMessage>{GetParam().summary});
}

TEST_P(SummaryTest, ShowsNothingWhenTurnedOff) {
    // Despite its name the setting silences the summary of a failed or aborted run too, which is
    // why this runs for each status and not just RUN_OK.
    root.mShowOkAtEnd = 0;
    const RunStatus status = GetParam().status;
    AddChild<ProbeCmd>(root, "end", [status](CScript&) { return status; });
    script.RunScript(host, false);
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SummaryTest,
    testing::Values(
        SummaryCase{RUN_OK, {"Script completed OK", MessageIcon::Information}},
        SummaryCase{RUN_USER_ABORT, {"Script was aborted", MessageIcon::Warning}},
        SummaryCase{RUN_SCRIPT_ERROR,
                    {"Script failed due to a script error", MessageIcon::Warning}},
        SummaryCase{RUN_EXIT, {"Script was terminated by an Exit command", MessageIcon::Warning}},
        SummaryCase{RUN_SYSTEM_ERROR,
                    {"Script failed due to a system error", MessageIcon::Warning}},
        SummaryCase{RUN_FAILED,
                    {"Script was ended as failed by an Exit command", MessageIcon::Warning}}),
    [](const auto& info) {
        // Test names may not contain spaces, so the summary text goes through CaseName; the number
        // of the status is added to it.
        return test::CaseName(info.param.summary.text + " " +
                              std::to_string(static_cast<int>(info.param.status)));
    });

TEST_F(ReportTestBase, AnEmptyScriptCompletesOk) {
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(host.messages,
              (std::vector<ShownMessage>{{"Script completed OK", MessageIcon::Information}}));
}

}  // namespace
}  // namespace tarn
