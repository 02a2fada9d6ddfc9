/*
 * Checks the one-line summary that LastResult builds from a log of JSON lines. Each case writes
 * its log into a scratch folder and compares the text that comes back. The last complete end event
 * decides: start events, a cut-off line and text that is not JSON are passed over, and without an
 * end event the answer is "never".
 */
#include "schedule/last_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scratch_folder.h"

namespace tarn::schedule {
namespace {

struct LogCase {
    const char* name;
    std::string log;
    const char* expected;
};

const std::string kStart = R"({"event":"start","time":"2026-01-01T02:00:00.000+00:00"})";
const std::string kOk =
    R"({"event":"end","time":"2026-01-01T02:00:01.000+00:00","status":0,"status_name":"ok"})";
const std::string kFailed = R"({"event":"end","time":"2026-01-02T02:00:01.000+00:00","status":2,)"
                            R"("status_name":"script-error"})";

// The wrong_types entry still counts as an end event, so it does not give "never": the name and
// the time each become "?", and the status part is left out.
const LogCase kLogs[] = {
    {"empty", "", "never"},
    {"start_only", kStart + "\n", "never"},
    {"one_run", kStart + "\n" + kOk + "\n", "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"last_run_counts", kOk + "\n" + kStart + "\n" + kFailed + "\n",
     "script-error (status 2) at 2026-01-02T02:00:01.000+00:00"},
    {"run_in_progress", kOk + "\n" + kStart + "\n",
     "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"cut_last_line", kOk + "\n{\"event\":\"end\",\"ti",
     "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"no_final_line_break", kOk, "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"wrong_types", R"({"event":"end","time":5,"status":"x","status_name":[]})", "? at ?"},
    {"not_json", "garbage\n\n", "never"},
};

class LastRunTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LastRunTest, ComesFromTheLastEndEvent) {
    test::ScratchFolder folder;
    // The temporary stream closes at the end of this statement, so the log is complete before it
    // is read. Binary mode keeps the line breaks as given.
    std::ofstream(folder.Path() + "a.log", std::ios::binary) << GetParam().log;
    EXPECT_EQ(LastResult(folder.Path() + "a.log"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Logs, LastRunTest, ::testing::ValuesIn(kLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LastRun, NoLogIsNeverRun) {
    test::ScratchFolder folder;
    EXPECT_EQ(LastResult(folder.Path() + "missing.log"), "never");
}

}  // namespace
}  // namespace tarn::schedule
