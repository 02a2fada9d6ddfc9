// The table of command types against the classes it names.
#include "commands/command_types.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "commands/command_factory.h"
#include "model/base_cmd.h"

namespace tarn {
namespace {

// By row index: a name as stable as the code, unlike the row's address.
class CommandTypeTest : public testing::TestWithParam<size_t> {
  protected:
    // GetParam is a valid index because the suite below runs from 0 up to, but not including, the
    // number of rows.
    const CommandType& Type() const { return CommandTypes()[GetParam()]; }
};

// The row's own make function and the factory's lookup by tag must lead to the same class, and the
// picture in the row must agree with the one the object carries.
TEST_P(CommandTypeTest, MakesTheClassOfItsTagAndPicture) {
    const std::unique_ptr<CBaseCmd> made = Type().make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Tag(), Type().tag);
    EXPECT_EQ(made->mImage, Type().picture);
    EXPECT_EQ(CreateCommand(Type().tag)->Tag(), Type().tag);
}

TEST_P(CommandTypeTest, IsFoundByItsExactTagOnly) {
    const std::string tag(Type().tag);
    // Compares addresses: the lookup has to return the row in the table itself, not a copy or
    // another row with an equal tag.
    EXPECT_EQ(FindCommandType(tag), &Type());
    std::string otherCase = tag;
    otherCase[0] = static_cast<char>(otherCase[0] ^ 0x20);
    // For a tag If the near misses are Ifx, I, if, If with a NUL after it, and If with a blank
    // before it. A new tag that is another one plus x, or minus its last letter, would break this
    // test.
    for (const std::string& near : {tag + "x", tag.substr(0, tag.size() - 1), otherCase,
                                    tag + std::string(1, '\0'), " " + tag}) {
        EXPECT_EQ(FindCommandType(near), nullptr) << '"' << near << '"';
    }
}

TEST_P(CommandTypeTest, NamesAPictureFile) {
    ASSERT_NE(Type().icon, nullptr);
    EXPECT_NE(std::string(Type().icon), "");
    EXPECT_GE(Type().picture, 0);
}

// A row is all or nothing. One that is not insertable has no group, no menu text and no place in
// the context menu; an insertable one has a group and three texts that are neither null nor empty.
TEST_P(CommandTypeTest, OffersANewCommandWithEveryTextOrNone) {
    const NewCommand& command = Type().newCommand;
    if (!Type().Insertable()) {
        EXPECT_EQ(command.group, NewCommandGroup::None);
        EXPECT_EQ(command.menuText, nullptr);
        EXPECT_FALSE(command.inContextMenu);
        return;
    }
    EXPECT_NE(command.group, NewCommandGroup::None);
    for (const char* text : {command.menuText, command.prompt, command.toolTip}) {
        ASSERT_NE(text, nullptr);
        EXPECT_NE(std::string(text), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandTypeTest, testing::Range(size_t{0}, CommandTypes().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(CommandTypes()[info.param].tag);
                         });

TEST(CommandTypesTest, TagsAndNewCommandIdsAreUnique) {
    std::set<std::string_view> tags;
    std::set<int> ids;
    for (const CommandType& type : CommandTypes()) {
        EXPECT_TRUE(tags.insert(type.tag).second) << type.tag;
        // Ids are compared between insertable rows only, so the others may share a value.
        if (type.Insertable()) {
            EXPECT_TRUE(ids.insert(type.newCommand.id).second) << type.tag;
        }
    }
}

TEST(CommandTypesTest, ToolbarPlacesAreUniqueInTheirGroup) {
    std::set<std::pair<NewCommandGroup, std::pair<int, int>>> places;
    for (const CommandType& type : CommandTypes()) {
        if (!type.Insertable()) continue;
        const ToolbarPlace& button = type.newCommand.button;
        // The key is group, section and order together, so two groups may both use section 0,
        // order 0, but two buttons of one group may not.
        EXPECT_TRUE(places.insert({type.newCommand.group, {button.section, button.order}}).second)
            << type.tag;
    }
}

// The image list has one picture per index, without gaps: types that share
// an index share the picture.
TEST(CommandTypesTest, PicturesFillTheImageListWithOneFileEach) {
    std::map<int32_t, std::string> files;
    for (const CommandType& type : CommandTypes()) {
        // emplace keeps the entry already there, so each later row with the same picture is
        // compared with the file of the first.
        const auto at = files.emplace(type.picture, type.icon).first;
        EXPECT_EQ(at->second, type.icon) << type.tag;
    }
    // Needed before begin and rbegin are dereferenced, which an empty map does not allow.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.begin()->first, 0);
    // The keys are distinct, so a first key of 0 and a last key of size minus 1 leave no room for
    // a gap. Pictures 0, 1 and 3 would give a last key of 3 against an expected 2.
    EXPECT_EQ(files.rbegin()->first, static_cast<int32_t>(files.size()) - 1);
}

}  // namespace
}  // namespace tarn
