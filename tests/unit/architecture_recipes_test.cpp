// The recipes of docs/architecture.md for adding a command type or a
// subcommand name files that exist: each placeholder stands for the type or
// subcommand the recipe names as its example.
#include <glob.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tarn {
namespace {

const std::string kSourceDir = TARN_DOCS_DIR "/..";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the section under `heading`, up to the next "## ".
std::string Section(const std::string& text, const std::string& heading) {
    const size_t start = text.find("\n## " + heading + "\n");
    if (start == std::string::npos) return {};
    const size_t end = text.find("\n## ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every path in backquotes: a name with a folder, or a top-level file with a
// dot in it.
std::vector<std::string> QuotedPaths(const std::string& text) {
    std::vector<std::string> paths;
    const std::regex path(R"(`((?:[\w.*-]+/)+[\w.*-]+|[A-Z][\w-]*\.md)`)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path);
         it != std::sregex_iterator(); ++it) {
        paths.push_back((*it)[1]);
    }
    return paths;
}

// How many files match `pattern` below the source folder.
size_t Matches(const std::string& pattern) {
    glob_t found{};
    const std::string full = kSourceDir + "/" + pattern;
    const int result = glob(full.c_str(), 0, nullptr, &found);
    const size_t count = result == 0 ? found.gl_pathc : 0;
    globfree(&found);
    return count;
}

struct RecipeCase {
    const char* heading;
    const char* placeholder;
    const char* example;  // an existing instance of the placeholder
};

void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.heading; }

class RecipeTest : public testing::TestWithParam<RecipeCase> {};

TEST_P(RecipeTest, NamesOnlyFilesThatExist) {
    const RecipeCase& recipe = GetParam();
    const std::string section =
        Section(ReadFile(kSourceDir + "/docs/architecture.md"), recipe.heading);
    ASSERT_FALSE(section.empty()) << "no section \"" << recipe.heading << '"';
    const std::vector<std::string> paths = QuotedPaths(section);
    ASSERT_FALSE(paths.empty());
    for (const std::string& named : paths) {
        const std::string path =
            std::regex_replace(named, std::regex(recipe.placeholder), recipe.example);
        EXPECT_GT(Matches(path), 0U) << named << " (as " << path << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Architecture, RecipeTest,
                         testing::Values(RecipeCase{"Adding a command type", "NAME", "alert"},
                                         RecipeCase{"Adding a subcommand", "SUB", "show"}),
                         [](const testing::TestParamInfo<RecipeCase>& info) {
                             return info.param.placeholder == std::string("NAME") ? "CommandType"
                                                                                  : "Subcommand";
                         });

}  // namespace
}  // namespace tarn
