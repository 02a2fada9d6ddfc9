// tarn-cli's run log with real runs: runs that share a log are told apart
// by their id, a real run records what it changed, a full disk leaves the
// log readable and the next run's lines whole, and a log that is no file
// is refused before anything runs.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "unit/scratch_folder.h"

namespace tarn::test {
namespace {

using nlohmann::json;

class RunLogTest : public ::testing::Test {
  protected:
    // Runs `commands` in the test's folder with its own registry; the
    // exit status.
    int Shell(const std::string& commands) {
        const std::string line = "cd '" + mFolder.Path() +
                                 "' && export TARN_REGISTRY_DIR=" + mFolder.Path() +
                                 "registry && { " + commands + "; }";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Cli() const { return TARN_CLI_PATH; }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(mFolder.Path() + name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(mFolder.Path() + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Lines(const std::string& name) {
        std::vector<std::string> lines;
        std::istringstream in(Read(name));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Every line of the log, each of which must be JSON.
    std::vector<json> Events(const std::string& name = "run.log") {
        std::vector<json> events;
        for (const std::string& line : Lines(name)) {
            events.push_back(json::parse(line, nullptr, false));
            EXPECT_TRUE(events.back().is_object()) << "not JSON: " << line;
        }
        return events;
    }

    ScratchFolder mFolder;
};

// An Execute that says it started, then waits for its go file.
constexpr const char* kWaitingScript = R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [{"level": 1, "type": "Execute", "properties": {"Command":
   "touch started.[name]; n=0; while test ! -e go.[name] && test $n -lt 600; do sleep 0.05; n=$((n+1)); done"}}]})";

std::string AwaitFile(const std::string& name) {
    return "n=0; while test ! -e " + name + " && test $n -lt 600; do sleep 0.05; n=$((n+1)); done";
}

TEST_F(RunLogTest, OverlappingRunsAreToldApartByTheirId) {
    Put("wait.json", kWaitingScript);
    const std::string run = Cli() + " run --log run.log -D name=";
    ASSERT_EQ(Shell(run + "a wait.json & a=$!; " + AwaitFile("started.a") + "; " + run +
                    "b wait.json & b=$!; " + AwaitFile("started.b") +
                    "; touch go.b; wait $b; touch go.a; wait $a"),
              0);

    const std::vector<json> events = Events();
    std::vector<std::string> kinds;
    for (const json& event : events) {
        if (event["event"] != "change") kinds.push_back(event["event"]);
    }
    ASSERT_EQ(kinds, (std::vector<std::string>{"start", "start", "end", "end"}));
    std::map<std::string, std::vector<json>> runs;
    for (const json& event : events) runs[event["run"]].push_back(event);
    ASSERT_EQ(runs.size(), 2u);
    const std::string absolute = std::filesystem::canonical(mFolder.Path() + "wait.json");
    for (const auto& [id, own] : runs) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
        ASSERT_EQ(own.size(), 3u);
        const json& start = own.front();
        const json& end = own.back();
        EXPECT_EQ(start["event"], "start");
        EXPECT_EQ(own[1]["event"], "change");
        EXPECT_EQ(end["event"], "end");
        for (const json& event : own) EXPECT_EQ(event["pid"], start["pid"]);
        EXPECT_EQ(start["script"], "wait.json");
        EXPECT_EQ(end["script"], "wait.json");
        EXPECT_EQ(start["path"], absolute);
        EXPECT_EQ(end["changes"], 1);
    }
    // The second run started later and ended first.
    EXPECT_EQ(events[1]["run"], events[2]["run"]);
    EXPECT_NE(events[0]["pid"], events[1]["pid"]);
}

// Commands 1-6 change the system; 7 fails after opening its file.
constexpr const char* kChangingScript = R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "File", "properties": {"Action": 0, "Source": "a.txt", "Dest": "b.txt"}},
  {"level": 1, "type": "File", "properties": {"Action": 3, "Source": "a.txt"}},
  {"level": 1, "type": "Write", "properties": {"File": "out.txt", "Message": "hello", "Newline": 0}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 0, "Action": 0, "Root": 1, "Item": "Software\\Tarn"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "Software\\Tarn", "ValueName": "On", "Value": "yes"}},
  {"level": 1, "type": "Run", "properties": {"Command": "true", "Wait": 1}},
  {"level": 1, "type": "Write", "properties": {"File": "/dev/full", "Message": "x", "Newline": 0}}
 ]})";

TEST_F(RunLogTest, RealRunRecordsWhatItChanged) {
    Put("change.json", kChangingScript);
    Put("a.txt", "one\n");
    EXPECT_EQ(Shell(Cli() + " run --verbose --log run.log change.json 2>stderr.txt"), 4);

    struct Expected {
        size_t index;
        const char* command;
        const char* action;
        bool complete;
    };
    const Expected expected[] = {
        {1, "Copy a.txt to b.txt", "Copy file a.txt to b.txt", true},
        {2, "Delete a.txt", "Delete file a.txt", true},
        {3, "Write to file out.txt", "Write 5 bytes to file out.txt", true},
        {4, "Create registry key HKEY_CURRENT_USER\\Software\\Tarn",
         "Create registry key HKEY_CURRENT_USER\\Software\\Tarn", true},
        {5, "Set value of registry item HKEY_CURRENT_USER\\Software\\Tarn\\On",
         "Set registry value HKEY_CURRENT_USER\\Software\\Tarn\\On to the text yes", true},
        {6, "Run true", "Run true", true},
        {7, "Write to file /dev/full", "Write 1 byte to file /dev/full", false},
    };
    std::vector<json> changes;
    json end;
    for (const json& event : Events()) {
        if (event["event"] == "change") changes.push_back(event);
        if (event["event"] == "end") end = event;
    }
    ASSERT_EQ(changes.size(), std::size(expected));
    std::vector<std::string> did;
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].dump());
        EXPECT_EQ(changes[i]["index"], expected[i].index);
        EXPECT_EQ(changes[i]["command"], expected[i].command);
        EXPECT_EQ(changes[i]["action"], expected[i].action);
        EXPECT_EQ(changes[i]["complete"], expected[i].complete);
        did.push_back(std::string("did: ") + expected[i].action +
                      (expected[i].complete ? "" : " (not complete)"));
    }
    EXPECT_EQ(end["changes"], std::size(expected));
    EXPECT_EQ(end["status_name"], "system-error");
    std::vector<std::string> stderrDid;
    for (const std::string& line : Lines("stderr.txt")) {
        if (line.rfind("did: ", 0) == 0) stderrDid.push_back(line);
    }
    EXPECT_EQ(stderrDid, did);

    // A dry run of the same state (the registry as it was too) says the
    // same texts after would.
    Put("a.txt", "one\n");
    EXPECT_EQ(Shell("rm -r registry"), 0);
    EXPECT_EQ(Shell(Cli() + " run --dry-run --log dry.log change.json 2>/dev/null"), 0);
    std::vector<std::string> woulds;
    for (const json& event : Events("dry.log")) {
        if (event["event"] == "would") woulds.push_back(event["action"]);
        if (event["event"] == "end") {
            EXPECT_EQ(event["changes"], 0);
        }
    }
    ASSERT_EQ(woulds.size(), std::size(expected));
    for (size_t i = 0; i < woulds.size(); ++i) EXPECT_EQ(woulds[i], expected[i].action);
}

TEST_F(RunLogTest, DryRunListsTheExitCodesItAssumed) {
    Put("dry.json", R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Comment", "properties": {"Comment": "first"}},
  {"level": 1, "type": "Run", "properties": {"Command": "false", "Variable": "rc", "Wait": 1}},
  {"level": 1, "type": "Run", "properties": {"Command": "false", "Wait": 1}},
  {"level": 1, "type": "Write", "properties": {"File": "rc.txt", "Message": "[rc]"}}
 ]})");
    EXPECT_EQ(Shell(Cli() + " run --dry-run --log run.log dry.json 2>stderr.txt"), 0);
    const std::vector<std::string> lines = Lines("stderr.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "assumed exit code 0: 2 Run false");
    const json end = Events().back();
    EXPECT_EQ(end["assumed"], json::array({2}));
}

// A log that cannot be one is refused with 73 before anything runs: a
// FIFO would block the run, a device swallow its record.
TEST_F(RunLogTest, LogThatIsNoFileIsRefused) {
    Put("touch.json", R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [{"level": 1, "type": "Write", "properties": {"File": "ran", "Message": "x"}}]})");
    ASSERT_EQ(mkfifo((mFolder.Path() + "fifo").c_str(), 0600), 0);
    for (const char* log : {"fifo", "/dev/full", "/dev/null"}) {
        SCOPED_TRACE(log);
        EXPECT_EQ(Shell("timeout 20 " + Cli() + " run --log " + log + " touch.json 2>stderr.txt"),
                  73);
        EXPECT_NE(Read("stderr.txt").find(", not a file"), std::string::npos) << Read("stderr.txt");
        EXPECT_FALSE(std::filesystem::exists(mFolder.Path() + "ran"));
    }
}

// Each event is one write; a log whose last line was cut short gets a
// line break before the next event.
TEST_F(RunLogTest, EventsStartOnALineOfTheirOwn) {
    Put("hello.json", R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0}, "commands": []})");
    Put("run.log", "{\"event\":\"end\",\"ti");
    ASSERT_EQ(Shell(Cli() + " run --log run.log hello.json"), 0);
    const std::vector<std::string> lines = Lines("run.log");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"event\":\"end\",\"ti");
    EXPECT_EQ(json::parse(lines[1])["event"], "start");
    EXPECT_EQ(json::parse(lines[2])["event"], "end");
    EXPECT_EQ(Read("run.log").back(), '\n');
}

// On a full file system: one message, the run goes on with its own status,
// and nothing of it but the one cut line is left; once there is room again
// the next run's lines are whole.
TEST_F(RunLogTest, FullDiskLeavesWholeLines) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string disk = mFolder.Path() + "disk";
    std::filesystem::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    // Many command events, a few hundred bytes each.
    std::string commands;
    for (int i = 0; i < 60; ++i) {
        commands += std::string(i == 0 ? "" : ",") +
                    R"({"level": 1, "type": "Comment", "properties": {"Comment": ")" +
                    std::string(200, 'c') + "\"}}";
    }
    Put("many.json", R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0}, "commands": [)" +
                         commands + "]}");
    // Fill the disk but for some 3000 bytes: room for the first events only.
    ASSERT_EQ(Shell("head -c 61000 /dev/zero >disk/filler 2>/dev/null; true"), 0);
    const int status = Shell(Cli() + " run --verbose --log disk/run.log many.json 2>stderr.txt");
    EXPECT_EQ(status, 0);
    int messages = 0;
    for (const std::string& line : Lines("stderr.txt")) {
        messages += line.find("cannot write to the log") != std::string::npos;
    }
    EXPECT_EQ(messages, 1) << Read("stderr.txt");

    ASSERT_EQ(Shell("rm disk/filler"), 0);
    ASSERT_EQ(Shell(Cli() + " run --log disk/run.log many.json"), 0);
    const std::vector<std::string> lines = Lines("disk/run.log");
    ASSERT_GE(lines.size(), 3u);
    size_t notJson = 0;
    std::string secondRun;
    for (const std::string& line : lines) {
        const json event = json::parse(line, nullptr, false);
        if (!event.is_object()) {
            ++notJson;
            continue;
        }
        if (event["event"] == "start") secondRun = event["run"];
    }
    EXPECT_LE(notJson, 1u);
    // The second run: its start, and its end as the last line.
    const json last = json::parse(lines.back(), nullptr, false);
    ASSERT_TRUE(last.is_object()) << lines.back();
    EXPECT_EQ(last["event"], "end");
    EXPECT_EQ(last["run"], secondRun);
    EXPECT_EQ(json::parse(lines[lines.size() - 2])["event"], "start");
}

// The jq command of docs/log-format.md that answers "what did the last
// run change", run on a real log.
TEST_F(RunLogTest, DocumentedQueryListsTheLastRunsChanges) {
    if (Shell("command -v jq >/dev/null") != 0) GTEST_SKIP() << "jq is not installed";
    std::ifstream doc(TARN_DOCS_DIR "/log-format.md");
    std::string line, query;
    bool inSection = false, inBlock = false;
    while (std::getline(doc, line)) {
        if (line == "## What did the last run change?") inSection = true;
        if (!inSection) continue;
        if (line == "```sh" || (inBlock && line == "```")) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) query += line + "\n";
    }
    ASSERT_NE(query.find("/var/log/tarn/cleanup.log"), std::string::npos) << query;
    query.replace(query.find("/var/log/tarn/cleanup.log"), 25, "run.log");
    Put("query.sh", query);

    Put("change.json", kChangingScript);
    Put("a.txt", "one\n");
    Shell(Cli() + " run --log run.log change.json >/dev/null 2>&1");
    Put("a.txt", "two\n");
    Shell("printf 'half a line' >>run.log");
    Shell(Cli() + " run --log run.log change.json >/dev/null 2>&1");
    ASSERT_EQ(Shell("bash query.sh >answer.txt"), 0);
    // The registry key and value are there from the first run: the second
    // changed neither.
    EXPECT_EQ(Read("answer.txt"),
              "1 Copy file a.txt to b.txt\n"
              "2 Delete file a.txt\n"
              "3 Write 5 bytes to file out.txt\n"
              "6 Run true\n"
              "7 Write 1 byte to file /dev/full (not complete)\n");
}

}  // namespace
}  // namespace tarn::test
