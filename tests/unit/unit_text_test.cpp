/*
 * Tests the text of the service and timer units made from one UnitSettings, mostly by round trip:
 * the text is written, then taken apart again with UnitValue, SplitExecLine or ReadUnits and
 * compared with the settings. The parameterized tests repeat this for folders whose names hold
 * characters with a meaning in unit files. The others fix the exact command line and the keys that
 * each setting adds or leaves out.
 */
#include "schedule/unit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/systemd_text.h"

namespace tarn::schedule {
namespace {

// The common starting point; a test changes only the settings it is about. The blank in "night
// job.trn" means that even the plain folder needs quoting on the ExecStart line.
UnitSettings Settings(const std::string& folder) {
    UnitSettings settings;
    settings.name = "nightly";
    settings.program = folder + "/bin/tarn-cli";
    settings.script = folder + "/scripts/night job.trn";
    settings.log = folder + "/state/tarn/nightly.log";
    settings.calendar = "Mon *-*-* 02:00";
    settings.runOptions = {"--verbose"};
    return settings;
}

struct FolderCase {
    const char* name;
    std::string folder;
};

// Each folder ends up inside the program, script and log paths. Two blanks in a row would show a
// split that collapses them, % starts a systemd specifier and $ a variable. The last folder holds
// the very text of the credential word, blanks around it included, so a search for that text alone
// would hit the wrong place.
const FolderCase kFolders[] = {
    {"plain", "/srv"},
    {"blanks", "/srv/my  scripts"},
    {"quotes", "/srv/\"a\" 'b'"},
    {"percent", "/srv/100% %n"},
    {"dollar", "/srv/$HOME ${X}"},
    {"backslash", "/srv/a\\b\\"},
    {"utf8", "/srv/caf\xc3\xa9"},
    {"credential", "/srv/ ${CREDENTIALS_DIRECTORY}/defines "},
};

class ServiceTextTest : public ::testing::TestWithParam<FolderCase> {};

// Compares whole words, so a path that is split, joined or left with an escape fails here,
// although the line may look right.
TEST_P(ServiceTextTest, ExecStartSplitsBackIntoTheExactCommand) {
    const UnitSettings settings = Settings(GetParam().folder);
    const auto exec = UnitValue(ServiceText(settings), "ExecStart");
    ASSERT_TRUE(exec.has_value());
    const auto words = SplitExecLine(*exec);
    ASSERT_TRUE(words.has_value()) << *exec;
    EXPECT_EQ(*words, ServiceCommand(settings));
}

TEST_P(ServiceTextTest, ListReadsBackCalendarScriptAndLog) {
    const UnitSettings settings = Settings(GetParam().folder);
    const auto back = ReadUnits(ServiceText(settings), TimerText(settings));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->calendar, settings.calendar);
    EXPECT_EQ(back->script, settings.script);
    EXPECT_EQ(back->log, settings.log);
}

// The one word written without quotes is the credential's path, wherever
// its text appears elsewhere.
TEST_P(ServiceTextTest, ADefineCredentialIsReadBackAsItsWordAlone) {
    UnitSettings settings = Settings(GetParam().folder);
    settings.strictModes = true;
    // The define file lies below the same folder, so its path needs escaping in LoadCredential
    // too.
    settings.defineFile = GetParam().folder + "/defines/nightly";
    settings.defineCredential = true;
    const std::string text = ServiceText(settings);
    EXPECT_EQ(UnitValue(text, "LoadCredential"),
              "defines:" + EscapeSpecifiers(*settings.defineFile));
    const auto exec = UnitValue(text, "ExecStart");
    ASSERT_TRUE(exec.has_value());
    // The quotes on both sides are part of the search: they show that the path stands as a word of
    // its own, unquoted, between two quoted words. The same text inside a quoted folder name does
    // not match.
    EXPECT_NE(exec->find(" \"--define-file\" ${CREDENTIALS_DIRECTORY}/defines \""),
              std::string::npos)
        << *exec;
    const auto back = ReadUnits(text, TimerText(settings));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->script, settings.script);
    EXPECT_EQ(back->log, settings.log);
    EXPECT_TRUE(back->strictModes);
}

// The folder is the script's path without its last part: "/srv/scripts/night job.trn" gives
// "/srv/scripts". The value is escaped for % but not quoted.
TEST_P(ServiceTextTest, RunsInTheScriptsFolder) {
    const UnitSettings settings = Settings(GetParam().folder);
    EXPECT_EQ(UnitValue(ServiceText(settings), "WorkingDirectory"),
              EscapeSpecifiers(GetParam().folder + "/scripts"));
}

INSTANTIATE_TEST_SUITE_P(Folders, ServiceTextTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitText, TheServiceRunsUnattendedAndExitIsNoFailure) {
    UnitSettings settings = Settings("/srv");
    settings.registryDir = "/srv/registry 1";
    const std::string text = ServiceText(settings);
    EXPECT_EQ(UnitValue(text, "Type"), "oneshot");
    EXPECT_EQ(UnitValue(text, "SuccessExitStatus"), "3");
    // The quotes enclose the whole assignment, name included; without them systemd would end the
    // value at the blank in "registry 1".
    EXPECT_EQ(UnitValue(text, "Environment"), "\"TARN_REGISTRY_DIR=/srv/registry 1\"");
    EXPECT_EQ(UnitValue(text, "LogsDirectory"), std::nullopt);
    // The order is fixed: the program's own options, then runOptions, then the script as the last
    // word.
    EXPECT_EQ(ServiceCommand(settings),
              (std::vector<std::string>{"/srv/bin/tarn-cli", "run", "--on-question=fail", "--quiet",
                                        "--log", "/srv/state/tarn/nightly.log", "--verbose",
                                        "/srv/scripts/night job.trn"}));
}

TEST(UnitText, AStrictServiceChecksWhatItRunsAndListSeesThatItDoes) {
    UnitSettings settings = Settings("/srv");
    // Captures the settings by reference, so each call writes both units anew from what the
    // settings hold at that moment.
    const auto back = [&] { return ReadUnits(ServiceText(settings), TimerText(settings)); };
    ASSERT_TRUE(back().has_value());
    EXPECT_FALSE(back()->strictModes);
    settings.strictModes = true;
    // --strict-modes comes before the runOptions, here --verbose, and must not disturb the reading
    // of script and log.
    EXPECT_EQ(ServiceCommand(settings),
              (std::vector<std::string>{"/srv/bin/tarn-cli", "run", "--on-question=fail", "--quiet",
                                        "--log", "/srv/state/tarn/nightly.log", "--strict-modes",
                                        "--verbose", "/srv/scripts/night job.trn"}));
    ASSERT_TRUE(back().has_value());
    EXPECT_TRUE(back()->strictModes);
    EXPECT_EQ(back()->script, settings.script);
    EXPECT_EQ(back()->log, settings.log);
}

// LogsDirectory takes a name relative to systemd's own log root, hence "tarn" and not a path. With
// no registryDir set there is no Environment line at all.
TEST(UnitText, ASystemServiceHasSystemdMakeTheLogFolder) {
    UnitSettings settings = Settings("/srv");
    settings.systemLogs = true;
    EXPECT_EQ(UnitValue(ServiceText(settings), "LogsDirectory"), "tarn");
    EXPECT_EQ(UnitValue(ServiceText(settings), "Environment"), std::nullopt);
}

TEST(UnitText, TheTimerCatchesUpOnMissedRuns) {
    const std::string text = TimerText(Settings("/srv"));
    EXPECT_EQ(UnitValue(text, "OnCalendar"), "Mon *-*-* 02:00");
    EXPECT_EQ(UnitValue(text, "Persistent"), "true");
    EXPECT_EQ(UnitValue(text, "WantedBy"), "timers.target");
}

// Without defineCredential the path itself goes on the command line and no credential is loaded,
// unlike in ADefineCredentialIsReadBackAsItsWordAlone.
TEST(UnitText, AUserServiceNamesItsDefineFile) {
    UnitSettings settings = Settings("/srv");
    settings.defineFile = "/home/me/.config/tarn/defines/nightly";
    EXPECT_EQ(UnitValue(ServiceText(settings), "LoadCredential"), std::nullopt);
    EXPECT_EQ(ServiceCommand(settings),
              (std::vector<std::string>{"/srv/bin/tarn-cli", "run", "--on-question=fail", "--quiet",
                                        "--log", "/srv/state/tarn/nightly.log", "--define-file",
                                        "/home/me/.config/tarn/defines/nightly", "--verbose",
                                        "/srv/scripts/night job.trn"}));
}

// The properties follow the lines this program writes and may set their
// keys again; list tells the two apart.
TEST(UnitText, TimerOptionsAndPropertiesAreReadBack) {
    UnitSettings settings = Settings("/srv");
    const auto back = [&] { return ReadUnits(ServiceText(settings), TimerText(settings)); };
    ASSERT_TRUE(back().has_value());
    // Options that were not set read back as empty, not as a failure to read the units.
    EXPECT_EQ(back()->randomDelay, "");
    EXPECT_EQ(back()->timeout, "");
    EXPECT_TRUE(back()->properties.empty());
    settings.randomDelay = "30min";
    settings.timeout = "2h";
    // Two of these are meant to clash: TimeoutStartSec with the timeout of 2h, and ExecStart with
    // the real command. Below, timeout must still read back as 2h and script as the original,
    // while the clashing lines come back as properties.
    settings.properties = {"Nice=5", "TimeoutStartSec=5", "ExecStart=/bin/false"};
    EXPECT_EQ(UnitValue(TimerText(settings), "RandomizedDelaySec"), "30min");
    const std::string text = ServiceText(settings);
    // The properties stand directly after the SuccessExitStatus line, one to a line, unchanged and
    // in the order given.
    EXPECT_NE(text.find("\nSuccessExitStatus=3\nNice=5\nTimeoutStartSec=5\nExecStart=/bin/false\n"),
              std::string::npos)
        << text;
    ASSERT_TRUE(back().has_value());
    EXPECT_EQ(back()->randomDelay, "30min");
    EXPECT_EQ(back()->timeout, "2h");
    EXPECT_EQ(back()->properties, settings.properties);
    EXPECT_EQ(back()->script, settings.script);
}

// Each half is tried beside a good other half, so either one alone must be enough to refuse the
// pair. The foreign service is a valid unit; it just does not run this program's command.
TEST(UnitText, UnitsThatThisProgramDidNotWriteAreNotRead) {
    const UnitSettings settings = Settings("/srv");
    const std::string foreign = "[Service]\nExecStart=/bin/true\n";
    EXPECT_FALSE(ReadUnits(foreign, TimerText(settings)).has_value());
    EXPECT_FALSE(ReadUnits(ServiceText(settings), "[Timer]\n").has_value());
}

}  // namespace
}  // namespace tarn::schedule
