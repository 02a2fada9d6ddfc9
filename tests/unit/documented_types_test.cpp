// The documents that list the command types name every type of the table.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "commands/command_types.h"

namespace tarn {
namespace {

// The file's text with every run of blanks and line ends made one space, so
// a name broken over two lines is still found.
std::string FlatText(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return std::regex_replace(text.str(), std::regex("\\s+"), " ");
}

std::set<std::string> AllTags() {
    std::set<std::string> tags;
    for (const CommandType& type : CommandTypes()) tags.emplace(type.tag);
    return tags;
}

// Every match of `pattern`'s first group in `text`.
std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

TEST(DocumentedTypes, TheJsonFormatListsEveryTag) {
    const std::string text = FlatText(TARN_DOCS_DIR "/json-format.md");
    std::smatch row;
    ASSERT_TRUE(std::regex_search(text, row, std::regex("\\| `type` \\|([^|]*)\\|")));
    EXPECT_EQ(Matches(row[1], "`(\\w+)`"), AllTags());
}

TEST(DocumentedTypes, TheFileFormatHasARowForEveryTag) {
    const std::string text = FlatText(TARN_DOCS_DIR "/file-format.md");
    EXPECT_EQ(Matches(text, "\\| \"(\\w+)\" \\| `C\\w+Cmd` \\|"), AllTags());
}

// The user-facing descriptions name each type as its menu item does; the
// build writes the manual page's list from the table.
TEST(DocumentedTypes, TheDescriptionsNameEveryInsertableType) {
    for (const char* path : {TARN_SOURCE_DIR "/README.md", TARN_BINARY_DIR "/dist/tarn.1"}) {
        const std::string text = FlatText(path);
        for (const CommandType& type : CommandTypes()) {
            if (!type.Insertable()) continue;
            std::string name = type.newCommand.menuText;
            std::erase(name, '&');
            EXPECT_NE(text.find(name), std::string::npos) << path << " does not name " << name;
        }
    }
}

}  // namespace
}  // namespace tarn
