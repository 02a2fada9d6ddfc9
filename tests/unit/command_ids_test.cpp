// No two menu or toolbar items share a command id: the editor finds an
// item's action by its id, so a clash leaves one item doing the other's work
// (a New command that opens a dialog nobody answers).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "commands/command_types.h"

namespace tarn {
namespace {

std::string Text(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each id with the name of what holds it; a second holder is reported.
class IdOwners {
  public:
    void Add(int id, const std::string& owner) {
        const auto [it, added] = mOwners.emplace(id, owner);
        EXPECT_TRUE(added) << owner << " and " << it->second << " share the id " << id;
    }

  private:
    std::map<int, std::string> mOwners;
};

TEST(CommandIds, NoTwoItemsShareAnId) {
    const std::string header = Text(TARN_SOURCE_DIR "/src/editor/main_frame.h");
    std::smatch recent;
    ASSERT_TRUE(std::regex_search(header, recent, std::regex("kRecentFileCount = (\\d+);")));
    const int recentFiles = std::stoi(recent[1]);

    IdOwners owners;
    const std::regex idLine("(ID_\\w+) = (\\d+),");
    int named = 0;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), idLine);
         it != std::sregex_iterator(); ++it, ++named) {
        const std::string name = (*it)[1];
        const int id = std::stoi((*it)[2]);
        // The recent files take one id each from the first on.
        const int count = name == "ID_FILE_MRU_FIRST" ? recentFiles : 1;
        for (int i = 0; i < count; ++i) owners.Add(id + i, name);
    }
    EXPECT_GT(named, 20) << "the ids of main_frame.h were not found";

    for (const CommandType& type : CommandTypes()) {
        if (type.Insertable()) owners.Add(type.newCommand.id, "New " + std::string(type.tag));
    }
}

}  // namespace
}  // namespace tarn
