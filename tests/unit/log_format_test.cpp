// tarn-cli's run log against docs/log-format.md: every line that real runs
// write is an event the document names, with exactly the keys it gives
// that event (those marked "only when" may be absent), each of the type it
// gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "unit/scratch_folder.h"

namespace tarn::test {
namespace {

struct DocumentedKey {
    std::string type;
    bool optional = false;
};
// Event name ("" for the keys of every event) to its keys.
using DocumentedEvents = std::map<std::string, std::map<std::string, DocumentedKey>>;

DocumentedEvents ReadDocument() {
    std::ifstream in(TARN_DOCS_DIR "/log-format.md");
    EXPECT_TRUE(in) << "docs/log-format.md cannot be read";
    const std::regex row(R"(^\| `([a-z_]+)` \| ([a-z ]+) \| (.*) \|$)");
    DocumentedEvents events;
    std::string section;
    bool inTables = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "## Keys of every event") {
            section.clear();
            inTables = true;
        } else if (line.rfind("### ", 0) == 0) {
            section = line.substr(4);
        } else if (line.rfind("## ", 0) == 0 && line != "## Events") {
            inTables = false;
        }
        std::smatch match;
        if (inTables && std::regex_match(line, match, row)) {
            events[section][match[1]] = {match[2], match[3].str().rfind("only when", 0) == 0};
        }
    }
    return events;
}

bool IsText(const nlohmann::json& value) {
    return value.is_string() || (value.is_object() && value.size() == 1 && value.contains("hex") &&
                                 value["hex"].is_string());
}

bool HasType(const nlohmann::json& value, const std::string& type) {
    if (type == "text") return IsText(value);
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type.rfind("list of ", 0) == 0) {
        if (!value.is_array()) return false;
        for (const nlohmann::json& item : value) {
            if (!HasType(item, type.substr(8))) return false;
        }
        return true;
    }
    ADD_FAILURE() << "docs/log-format.md names an unknown type: " << type;
    return false;
}

// A script that shows every kind of event: a question answered by a line,
// one taken by default, a text that is not UTF-8, a continued script
// error, an Execute that the second run's signal ends, an Exit that ends
// the other runs as failed, and a third run that is a dry run.
constexpr const char* kScript = R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.ProgramError": 1},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on, [who]?", "Buttons": 2}},
  {"level": 1, "type": "Alert", "properties": {"Message": {"hex": "436166e93f"}, "Buttons": 3}},
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "x"}},
  {"level": 1, "type": "Execute", "properties": {"Command": "[wait]"}},
  {"level": 1, "type": "Exit", "properties": {"Failed": 1}}
 ]})";

class LogFormatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(mFolder.Path() + "script.json") << kScript;
        // Answers: Yes by line, the default, then Continue at the error prompt.
        std::ofstream(mFolder.Path() + "answers") << "yes\n\ncontinue\n";
    }

    int Shell(const std::string& commands) {
        const std::string line = "cd '" + mFolder.Path() + "' && { " + commands + "; } 2>/dev/null";
        return std::system(line.c_str());
    }

    std::vector<nlohmann::json> ReadLog() {
        std::vector<nlohmann::json> events;
        std::ifstream in(mFolder.Path() + "run.log");
        std::string line;
        while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    ScratchFolder mFolder;
};

TEST_F(LogFormatTest, EveryEventHasTheDocumentedKeysAndTypes) {
    const std::string cli = TARN_CLI_PATH;
    Shell(cli + " run --verbose --log run.log -D who=you -D wait=true script.json <answers");
    Shell(cli +
          " run --log run.log -D 'wait=touch started; exec sleep 30' script.json <answers & " +
          "for i in $(seq 200); do [ -e started ] && break; sleep 0.05; done; kill $!; wait $!");
    Shell(cli + " run --dry-run --log run.log -D wait=true script.json <answers");

    const DocumentedEvents documented = ReadDocument();
    ASSERT_TRUE(documented.contains("")) << "no keys of every event";
    const std::vector<nlohmann::json> events = ReadLog();
    ASSERT_FALSE(events.empty());
    std::set<std::string> seenEvents;
    std::set<std::string> seenOptionalKeys;
    bool sawHex = false;
    for (const nlohmann::json& event : events) {
        SCOPED_TRACE(event.dump());
        ASSERT_TRUE(event.is_object());
        const std::string name = event.value("event", "");
        ASSERT_TRUE(documented.contains(name)) << "undocumented event " << name;
        seenEvents.insert(name);
        std::map<std::string, DocumentedKey> keys = documented.at(name);
        keys.insert(documented.at("").begin(), documented.at("").end());
        for (const auto& [key, value] : event.items()) {
            ASSERT_TRUE(keys.contains(key)) << "undocumented key " << key;
            EXPECT_TRUE(HasType(value, keys[key].type)) << key << " is not " << keys[key].type;
            if (keys[key].optional) seenOptionalKeys.insert(key);
            sawHex = sawHex || (value.is_object() && value.contains("hex"));
        }
        for (const auto& [key, documentedKey] : keys) {
            EXPECT_TRUE(documentedKey.optional || event.contains(key)) << "no " << key;
        }
    }
    std::set<std::string> allEvents;
    std::set<std::string> allOptionalKeys;
    for (const auto& [name, keys] : documented) {
        if (!name.empty()) allEvents.insert(name);
        for (const auto& [key, documentedKey] : keys) {
            if (documentedKey.optional) allOptionalKeys.insert(key);
        }
    }
    EXPECT_EQ(seenEvents, allEvents);
    EXPECT_EQ(seenOptionalKeys, allOptionalKeys);
    EXPECT_TRUE(sawHex) << "no text in the hex form";
}

// A dry run's start says so, and each command that did not act leaves a
// would event with what it would have done and its label; a real run of
// the same script leaves none.
TEST_F(LogFormatTest, DryRunLogsWhatWouldHaveBeenDone) {
    std::ofstream(mFolder.Path() + "dry.json") << R"({"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "[out]", "Message": "x", "Newline": 0}},
  {"level": 1, "type": "Run", "properties": {"Command": "touch ran", "Wait": 1}}
 ]})";
    const std::string cli = TARN_CLI_PATH;
    Shell(cli + " run --dry-run --log run.log -D out=out.txt dry.json");
    Shell(cli + " run --log run.log -D out=real.txt dry.json");

    std::vector<nlohmann::json> starts;
    std::vector<std::pair<std::string, std::string>> woulds;
    for (const nlohmann::json& event : ReadLog()) {
        if (event["event"] == "start") starts.push_back(event);
        if (event["event"] == "would") woulds.emplace_back(event["action"], event["command"]);
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["dry_run"], true);
    EXPECT_EQ(starts[1]["dry_run"], false);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Write 1 byte to file out.txt", "Write to file out.txt"},
        {"Run touch ran", "Run touch ran"},
    };
    EXPECT_EQ(woulds, expected);
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() + "out.txt"));
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path() + "real.txt"));
}

}  // namespace
}  // namespace tarn::test
