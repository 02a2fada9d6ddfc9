/*
 * Checks how a script path becomes a unit name, which names are accepted, and how the two unit
 * file names are built from one. NameFromScript replaces unfit characters but can still return an
 * empty name, which NameProblem then refuses. NameProblem answers with a text that is empty when
 * the name is fine.
 */
#include "schedule/unit_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn::schedule {
namespace {

struct ScriptNameCase {
    const char* name;
    const char* script;
    const char* expected;
};

// One underscore stands for one character, not one byte: the six bytes after "caf" are an accented
// letter, a blank and a three-byte character, which gives "caf___". Only the last dot starts the
// extension, so x.y.trn keeps x.y.
const ScriptNameCase kScriptNames[] = {
    {"plain", "/srv/backup.trn", "backup"},
    {"blank", "night job.trn", "night_job"},
    {"last_dot_only", "/a/b.c/x.y.trn", "x.y"},
    {"no_extension", "/srv/backup", "backup"},
    {"allowed_marks", "a:b_c-d.trn", "a:b_c-d"},
    {"shell_marks", "$x%y'z\".trn", "_x_y_z_"},
    {"one_mark_per_character", "caf\xc3\xa9 \xe6\x97\xa5.json", "caf___"},
    {"template_at", "a@b.trn", "a_b"},
    {"only_an_extension", "/srv/.trn", ""},
};

class ScriptNameTest : public ::testing::TestWithParam<ScriptNameCase> {};

TEST_P(ScriptNameTest, TakesTheFileNameWithoutExtension) {
    EXPECT_EQ(NameFromScript(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptNameTest, ::testing::ValuesIn(kScriptNames),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string value;
    bool accepted;
};

// tarn-NAME.service may be 255 characters long.
const NameCase kNames[] = {
    {"plain", "backup", true},
    {"marks", "a:b_c.d-e", true},
    {"empty", "", false},
    {"blank", "a b", false},
    {"slash", "a/b", false},
    {"template_at", "a@b", false},
    {"utf8", "caf\xc3\xa9", false},
    {"longest", std::string(242, 'a'), true},
    {"one_too_long", std::string(243, 'a'), false},
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

// The limit follows from the longer unit name: 5 for "tarn-", 242 for the name and 8 for
// ".service" make 255, so 243 is refused.
TEST_P(NameTest, AcceptsOnlyWhatSystemdAllows) {
    EXPECT_EQ(NameProblem(GetParam().value).empty(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitName, NamesBothUnits) {
    EXPECT_EQ(ServiceUnit("backup"), "tarn-backup.service");
    EXPECT_EQ(TimerUnit("backup"), "tarn-backup.timer");
}

}  // namespace
}  // namespace tarn::schedule
