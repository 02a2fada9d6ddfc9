/*
 * Checks how the outcome of the latest run is read back from a log that holds one JSON event per
 * line. Each log is written to a fresh scratch folder and read with ReadLastRun; the table
 * compares the sentence LastResultText makes of it, the single tests compare fields. Start and End
 * build events that carry a run id, while the constants without ids stand for older logs. A run
 * with a start but no end is unfinished, or running if its process can still be found on this
 * host.
 */
#include "schedule/last_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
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

// Events as a log written before runs had ids holds them.
const std::string kStart = R"({"event":"start","time":"2026-01-01T02:00:00.000+00:00"})";
const std::string kOk =
    R"({"event":"end","time":"2026-01-01T02:00:01.000+00:00","status":0,"status_name":"ok"})";
const std::string kFailed = R"({"event":"end","time":"2026-01-02T02:00:01.000+00:00","status":2,)"
                            R"("status_name":"script-error"})";

// The host is a foreign name on purpose: pid 1 exists on any Unix machine, and only the host keeps
// such a start from pointing at a local process.
std::string Start(const char* run, const char* time) {
    return std::string(R"({"event":"start","time":")") + time + R"(","run":")" + run +
           R"(","pid":1,"host":"elsewhere"})";
}
std::string End(const char* run, const char* time, const char* name, int status) {
    return std::string(R"({"event":"end","time":")") + time + R"(","run":")" + run +
           R"(","pid":1,"status":)" + std::to_string(status) + R"(,"status_name":")" + name +
           R"(","changes":2})";
}

const std::string kStartA = Start("a", "2026-02-01T03:00:00.000+00:00");
// B starts 5 seconds after A but ends 2 seconds before it (03:00:07 against 03:00:09), so the last
// start and the latest end belong to different runs.
const std::string kStartB = Start("b", "2026-02-01T03:00:05.000+00:00");
const std::string kEndA = End("a", "2026-02-01T03:00:09.000+00:00", "ok", 0);
const std::string kEndB = End("b", "2026-02-01T03:00:07.000+00:00", "system-error", 4);

// Must stay below the strings it is built from, since globals of one file are initialised in
// order. Lines that are no complete JSON are skipped, so a cut end leaves the result before it
// standing. In overlapping_ends_in_order the last line is A's end, yet B's result is expected
// because B started last.
const LogCase kLogs[] = {
    {"empty", "", "never"},
    {"start_only", kStart + "\n", "unfinished, started at 2026-01-01T02:00:00.000+00:00"},
    {"one_run", kStart + "\n" + kOk + "\n", "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"last_run_counts", kOk + "\n" + kStart + "\n" + kFailed + "\n",
     "script-error (status 2) at 2026-01-02T02:00:01.000+00:00"},
    // A run killed by -9 left no end: the run before is not its result.
    {"killed_run", kStart + "\n" + kOk + "\n" + kStart + "\n",
     "unfinished, started at 2026-01-01T02:00:00.000+00:00"},
    {"cut_last_line", kStart + "\n" + kOk + "\n{\"event\":\"end\",\"ti",
     "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"no_final_line_break", kOk, "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"begins_within_a_run", kOk + "\n", "ok (status 0) at 2026-01-01T02:00:01.000+00:00"},
    {"wrong_types", R"({"event":"end","time":5,"status":"x","status_name":[]})", "? at ?"},
    {"not_json", "garbage\n\n", "never"},
    // Two runs in one log: the one that started last, with its own end.
    {"overlapping_ends_in_order", kStartA + "\n" + kStartB + "\n" + kEndB + "\n" + kEndA + "\n",
     "system-error (status 4) at 2026-02-01T03:00:07.000+00:00"},
    {"overlapping_ends_crossed", kStartA + "\n" + kStartB + "\n" + kEndA + "\n" + kEndB + "\n",
     "system-error (status 4) at 2026-02-01T03:00:07.000+00:00"},
    {"later_run_unfinished", kStartA + "\n" + kStartB + "\n" + kEndA + "\n",
     "unfinished, started at 2026-02-01T03:00:05.000+00:00"},
    {"half_line_between", kStartA + "\n{\"event\":\"comm\n" + kEndA + "\n",
     "ok (status 0) at 2026-02-01T03:00:09.000+00:00"},
};

class LastRunTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LastRunTest, ComesFromTheLastStartedRun) {
    test::ScratchFolder folder;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the log is read.
    std::ofstream(folder.Path() + "a.log", std::ios::binary) << GetParam().log;
    EXPECT_EQ(LastResultText(ReadLastRun(folder.Path() + "a.log")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Logs, LastRunTest, ::testing::ValuesIn(kLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LastRun, NoLogIsNeverRun) {
    test::ScratchFolder folder;
    // A missing file is an ordinary answer, not a failure.
    EXPECT_EQ(ReadLastRun(folder.Path() + "missing.log"), std::nullopt);
}

TEST(LastRun, FinishedRunHasItsIdAndChanges) {
    test::ScratchFolder folder;
    std::ofstream(folder.Path() + "a.log") << kStartA << "\n" << kEndA << "\n";
    const std::optional<LastRun> last = ReadLastRun(folder.Path() + "a.log");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->run, "a");
    EXPECT_EQ(last->status, 0);
    EXPECT_EQ(last->changes, 2u);
}

// A start whose process runs here (this test's own) is running only when
// that process started before the event: a pid used again is not the run.
TEST(LastRun, RunningNeedsTheSameProcess) {
    // One byte is held back from gethostname because a name that is cut short need not be
    // terminated; the zeroed last byte then ends it.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const auto startAt = [&](const std::string& time) {
        return std::string(R"({"event":"start","time":")") + time + R"(","run":"c","pid":)" +
               std::to_string(getpid()) + R"(,"host":")" + host + "\"}\n";
    };
    char now[64];
    // Event times here have whole seconds, so the current time cut down could fall before this
    // process's start. Five seconds ahead keeps the event later than the start.
    const std::time_t seconds = std::time(nullptr) + 5;
    std::strftime(now, sizeof now, "%Y-%m-%dT%H:%M:%S.000+00:00", std::gmtime(&seconds));
    struct Case {
        std::string time;
        const char* status;
    };
    // The pid and host match in all three, so the time alone decides. This process began long
    // after 2001, so that start is another process's, and a time that can't be read proves nothing
    // and counts as unfinished.
    for (const Case& c : {Case{now, "running"}, Case{"2001-01-01T00:00:00.000+00:00", "unfinished"},
                          Case{"not a time", "unfinished"}}) {
        SCOPED_TRACE(c.time);
        test::ScratchFolder folder;
        std::ofstream(folder.Path() + "a.log") << startAt(c.time);
        const std::optional<LastRun> last = ReadLastRun(folder.Path() + "a.log");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->statusName, c.status);
        // Both come from an end event, and this log has none.
        EXPECT_EQ(last->status, std::nullopt);
        EXPECT_EQ(last->changes, std::nullopt);
        // The time is handed on as it was written, even when it is not a time.
        EXPECT_EQ(last->time, c.time);
    }
}

}  // namespace
}  // namespace tarn::schedule
