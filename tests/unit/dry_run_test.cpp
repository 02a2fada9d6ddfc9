// A dry run changes nothing: every command that would change files, the
// registry or start a program leaves the folder tree, the registry's text
// and the process list as they were, says what it would have done, and
// still fails where a real run fails before it acts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "error_processes.h"
#include "platform/registry_store.h"
#include "platform/registry_text.h"
#include "registry_fixture.h"
#include "runtime/script.h"
#include "support/case_name.h"
#include "support/command_builders.h"
#include "support/scripted_host.h"
#include "temp_tree.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::Build;
using test::FileAction;
using test::kCurrentUser;
using test::Registry;
using test::Start;
using test::WithDir;
using test::Write;
using C = CFileActionCmd;
using R = CRegAccessCmd;

// Runs one-command scripts with the dry-run flag set and compares the folder tree and the exported
// registry text before and after. The table gives each command either the text of what it would do
// or the failure it must report. A failing case is run again for real on the same script, and both
// runs must report alike. Separate tests cover the current folder, which a dry run does change, a
// read-only store and a store that does not exist yet. The tree and registry that the table relies
// on are made afresh for each test by the fixture's SetUp.
struct DryRunCase {
    std::string name;
    Build build;
    // With DIR for the test's folder: what the command would do, or the
    // failure a real run reports before it acts.
    std::string would;
    // Empty means the run must succeed. With `would` empty as well, it must succeed and say
    // nothing, as when the key to create exists already.
    std::string failure;
    // The exit-code variable afterwards: -D set it to 7.
    std::string rc = "7";
};

// The first argument of FileAction picks file (0), folder (1) or volume (2), that of Registry key
// (0) or value (1); a 1 given to Write appends. The names and messages depend on what SetUp makes,
// so change the two together. The label case expects the text cut to eleven characters: "a label
// longer than eleven" becomes "a label lon". Cases that start a program expect "0" for the exit
// code, even where the program cannot be started; the others keep the 7.
const std::vector<DryRunCase> kCases{
    {"copy file", FileAction(0, C::ACTION_COPY, "old.txt", "copy.txt"),
     "Copy file DIR/old.txt to DIR/copy.txt", ""},
    {"append file", FileAction(0, C::ACTION_APPEND, "old.txt", "sub/inner.txt"),
     "Append file DIR/old.txt to DIR/sub/inner.txt", ""},
    {"move file", FileAction(0, C::ACTION_MOVE, "old.txt", "moved.txt"),
     "Move file DIR/old.txt to DIR/moved.txt", ""},
    {"delete file", FileAction(0, C::ACTION_DELETE, "old.txt"), "Delete file DIR/old.txt", ""},
    {"touch new file", FileAction(0, C::ACTION_TOUCH, "touched.txt"), "Touch file DIR/touched.txt",
     ""},
    {"set file attributes", FileAction(0, C::ACTION_SET_ATTRIBUTES, "old.txt"),
     "Set the attributes of file DIR/old.txt", ""},
    {"copy folder", FileAction(1, C::ACTION_COPY, "sub", "copied"),
     "Copy folder DIR/sub to DIR/copied", ""},
    {"move folder", FileAction(1, C::ACTION_MOVE, "sub", "moved"),
     "Move folder DIR/sub to DIR/moved", ""},
    {"move folder onto itself", FileAction(1, C::ACTION_MOVE, "sub", "."),
     "Move folder DIR/sub to DIR/.", ""},
    {"delete folder", FileAction(1, C::ACTION_DELETE, "empty"), "Delete folder DIR/empty", ""},
    {"create folder", FileAction(1, C::ACTION_CREATE, "made"), "Create folder DIR/made", ""},
    // An earlier command may make the folder that these make their items in.
    {"create folder in missing folder", FileAction(1, C::ACTION_CREATE, "missing/made"),
     "Create folder DIR/missing/made", ""},
    {"write in missing folder", Write("missing/new.txt", 1),
     "Append 5 bytes to file DIR/missing/new.txt", ""},
    {"set value in missing key", Registry(1, R::ACTION_SET, "Software\\Missing"),
     "Set registry value HKEY_CURRENT_USER\\Software\\Missing\\name to the text 42", ""},
    {"set folder attributes", FileAction(1, C::ACTION_SET_ATTRIBUTES, "sub"),
     "Set the attributes of folder DIR/sub", ""},
    {"set label", FileAction(2, C::ACTION_SET_LABEL, "/", "a label longer than eleven"),
     "Set the label of volume / to a label lon", ""},
    {"write", Write("old.txt"), "Write 5 bytes to file DIR/old.txt", ""},
    {"write appending", Write("old.txt", 1), "Append 5 bytes to file DIR/old.txt", ""},
    {"create key", Registry(0, R::ACTION_CREATE, "Software\\Tarn\\New"),
     "Create registry key HKEY_CURRENT_USER\\Software\\Tarn\\New", ""},
    {"create existing key", Registry(0, R::ACTION_CREATE, "Software\\Tarn"), "", ""},
    {"delete key", Registry(0, R::ACTION_DELETE, "Software\\Tarn\\Empty"),
     "Delete registry key HKEY_CURRENT_USER\\Software\\Tarn\\Empty", ""},
    {"delete value", Registry(1, R::ACTION_DELETE, "Software\\Tarn"),
     "Delete registry value HKEY_CURRENT_USER\\Software\\Tarn\\name", ""},
    {"set text value", Registry(1, R::ACTION_SET, "Software\\Tarn"),
     "Set registry value HKEY_CURRENT_USER\\Software\\Tarn\\name to the text 42", ""},
    {"set integer value", Registry(1, R::ACTION_SET, "Software\\Tarn", R::TYPE_INTEGER),
     "Set registry value HKEY_CURRENT_USER\\Software\\Tarn\\name to the integer 42", ""},
    {"run", Start<CRunCmd>("touch DIR/ran"), "Run touch DIR/ran", "", "0"},
    {"run by path", Start<CRunCmd>("/bin/true"), "Run /bin/true", "", "0"},
    {"execute", Start<CExecuteCmd>("touch DIR/executed"), "Execute the script touch DIR/executed",
     "", "0"},
    // What a real run finds wrong before it acts, a dry run reports alike.
    {"copy missing file", FileAction(0, C::ACTION_COPY, "missing.txt", "copy.txt"), "",
     "Failed to copy file DIR/missing.txt - No such file or directory"},
    {"append missing file", FileAction(0, C::ACTION_APPEND, "missing.txt", "copy.txt"), "",
     "Failed to append DIR/missing.txt, could not open source - No such file or directory"},
    {"delete missing folder", FileAction(1, C::ACTION_DELETE, "missing"), "",
     "Failed to delete folder DIR/missing - No such file or directory"},
    {"delete folder not empty", FileAction(1, C::ACTION_DELETE, "sub"), "",
     "Failed to delete folder DIR/sub - Directory not empty"},
    {"delete file as folder", FileAction(1, C::ACTION_DELETE, "old.txt"), "",
     "Failed to delete folder DIR/old.txt - Not a directory"},
    {"delete folder as file", FileAction(0, C::ACTION_DELETE, "sub"), "",
     "Failed to delete file DIR/sub - Is a directory"},
    {"copy folder into itself", FileAction(1, C::ACTION_COPY, "sub", "sub/deeper"), "",
     "Failed to copy folder DIR/sub - Invalid argument"},
    {"copy file onto itself", FileAction(0, C::ACTION_COPY, "old.txt", "old.txt"), "",
     "Failed to copy file DIR/old.txt - Invalid argument"},
    {"move folder into itself", FileAction(1, C::ACTION_MOVE, "sub", "sub/deeper"), "",
     "Failed to move folder DIR/sub - Invalid argument"},
    {"create existing folder", FileAction(1, C::ACTION_CREATE, "sub"), "",
     "Failed to create folder DIR/sub - File exists"},
    {"touch folder", FileAction(0, C::ACTION_TOUCH, "sub"), "",
     "Failed to touch file DIR/sub - Is a directory"},
    {"append to folder", FileAction(0, C::ACTION_APPEND, "old.txt", "sub"), "",
     "Failed to append to DIR/sub, could not open destination - Is a directory"},
    {"write to folder", Write("sub"), "", "Cannot open file DIR/sub - Is a directory"},
    // A read-only file is refused to root too.
    {"write to read-only file", Write("read-only.txt", 1), "",
     "Cannot open file DIR/read-only.txt - Permission denied"},
    {"copy onto read-only file", FileAction(0, C::ACTION_COPY, "old.txt", "read-only.txt"), "",
     "Failed to copy file DIR/old.txt - Permission denied"},
    {"move onto read-only file", FileAction(0, C::ACTION_MOVE, "old.txt", "read-only.txt"), "",
     "Failed to move file DIR/old.txt - Permission denied"},
    {"set label of no volume", FileAction(2, C::ACTION_SET_LABEL, "sub", "label"), "",
     "Failed to set label for DIR/sub volume - Invalid argument"},
    {"run missing program", Start<CRunCmd>("tarn-no-such-program --now"), "",
     "Failed to run tarn-no-such-program --now - No such file or directory", "0"},
    {"run a folder", Start<CRunCmd>("/tmp"), "", "Failed to run /tmp - Permission denied", "0"},
    {"blank source", FileAction(0, C::ACTION_DELETE, ""), "", "Source name cannot be blank"},
    {"delete missing key", Registry(0, R::ACTION_DELETE, "Software\\Missing"), "",
     "Could not delete registry key - No such file or directory"},
    {"delete key with subkeys", Registry(0, R::ACTION_DELETE, "Software\\Tarn"), "",
     "Could not delete registry key - Directory not empty"},
    {"delete root key", Registry(0, R::ACTION_DELETE, ""), "",
     "Could not delete registry key - Operation not permitted"},
    {"create key with empty name", Registry(0, R::ACTION_CREATE, "Software\\\\Tarn"), "",
     "Could not create registry key - Invalid argument"},
    {"delete missing value", Registry(1, R::ACTION_DELETE, "Software\\Tarn\\Empty"), "",
     "Could not delete registry value - No such file or directory"},
};

// Every entry below `dir` with its type, modes, size, modification time
// and bytes, one line each.
std::string Snapshot(const std::string& dir) {
    std::ostringstream lines;
    // The iterator below does not return the folder it starts from, so that one is put in by hand.
    std::vector<fs::path> paths{dir};
    for (const auto& entry : fs::recursive_directory_iterator(dir)) paths.push_back(entry.path());
    // Directory iteration has no fixed order; without the sort, two snapshots of an unchanged tree
    // could differ.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        struct stat info {};
        // lstat describes a symbolic link itself and does not follow it to its target.
        if (lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << path;
        // Modification times catch what contents cannot: a file made and removed again leaves the
        // same entries but moves its folder's time. The access time is left out because reading
        // the bytes below may change it. The switch back to decimal matters, as std::oct would
        // otherwise stay in force for the sizes and times.
        lines << path.string() << " mode=" << std::oct << info.st_mode << std::dec
              << " size=" << info.st_size << " mtime=" << info.st_mtim.tv_sec << "."
              << info.st_mtim.tv_nsec;
        // Folders and other special entries have no bytes to compare, and opening something like a
        // pipe could block.
        if (S_ISREG(info.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            lines << " bytes=" << in.rdbuf();
        }
        lines << "\n";
    }
    return lines.str();
}

class DryRunTest : public test::RegistryFixture, public testing::WithParamInterface<DryRunCase> {
  protected:
    // Makes one target for each situation in the table: a plain file, a folder with something in
    // it, an empty one, a file that refuses writing, and a key that has both a value and a subkey.
    void SetUp() override {
        files.Put("old.txt", "old\n");
        files.Put("sub/inner.txt", "inner\n");
        files.MakeFolder("empty");
        files.Put("read-only.txt", "kept\n");
        // fs::permissions replaces the whole mode by default, leaving 0440 with no write bit. It
        // has to follow Put, which writes the content.
        fs::permissions(files.Path("read-only.txt"), fs::perms::owner_read | fs::perms::group_read);
        // The explicit length of 4 keeps the terminating NUL in the stored data; built from the
        // literal alone, the string would end after "old".
        PutValue(kCurrentUser, "Software\\Tarn", "name", platform::REG_SZ, std::string("old\0", 4));
        // Serves two cases: it is a key that can be deleted, and as a subkey it makes deleting
        // Software\Tarn fail with "Directory not empty".
        MakeKey(kCurrentUser, "Software\\Tarn\\Empty");
    }

    std::string RegistryText() { return platform::ExportRegistryText(Store()).text; }

    test::TempTree files;
};

// Takes the state before, runs dry, and compares the state before looking at messages. The failure
// branch then does a real run, so the checks of the dry run's effects must stay ahead of it.
TEST_P(DryRunTest, ChangesNothingAndSaysWhatItWouldDo) {
    const DryRunCase& param = GetParam();
    const std::unique_ptr<CScript> script = test::QuietScript(param.build, files.Root());
    script->SetDryRun(true);

    // Taken after the script is built and right before the run, so that a difference can come only
    // from running it.
    const std::string tree = Snapshot(files.Root());
    const std::string registry = RegistryText();
    // Guards the comparison below: an export that came out empty would equal itself and prove
    // nothing.
    ASSERT_NE(registry.find("old"), std::string::npos) << registry;
    // Must exist before RunScript, since the list of starts it keeps is what shows that no program
    // was launched.
    test::ErrorProcesses programs;
    test::ScriptedHost host;
    // Starting from 7 tells a command that sets the exit code to 0 apart from one that leaves the
    // variable alone.
    const std::vector<Definition> definitions{{"rc", "7"}};
    const RunStatus status = script->RunScript(host, false, definitions);

    EXPECT_EQ(Snapshot(files.Root()), tree);
    EXPECT_EQ(RegistryText(), registry);
    EXPECT_TRUE(programs.starts.empty()) << programs.starts.size() << " programs started";
    if (param.failure.empty()) {
        EXPECT_EQ(status, RUN_OK);
        // No would text: what the command makes is there already.
        EXPECT_EQ(host.woulds, param.would.empty()
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{WithDir(param.would, files.Root())});
        EXPECT_TRUE(host.reports.empty());
    } else {
        // A failing command must not also say what it would have done: the failure is found first
        // and takes the place of the text.
        EXPECT_TRUE(host.woulds.empty());
        // An assertion that stops the test, because the next check reads the first report.
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(host.reports[0].message, WithDir(param.failure, files.Root()));
        // A real run fails the same way, before it changes anything.
        script->SetDryRun(false);
        // A fresh host, so that its reports hold the real run's failure alone and can be compared
        // as a whole with the dry run's.
        test::ScriptedHost real;
        // Passing the definitions again sets the variable back to 7 for this run, so the exit-code
        // check at the end holds for either kind of run.
        script->RunScript(real, false, definitions);
        EXPECT_EQ(real.reports, host.reports);
        // The snapshot dates from before the dry run, so this covers the tree across both runs.
        EXPECT_EQ(Snapshot(files.Root()), tree);
    }
    // The exit code of a program that was not started reads as 0.
    EXPECT_EQ(script->Variables().GetValue("rc"), param.rc);
}

// Set Current Folder acts, so that the relative paths after it name what a
// real run would find.
TEST_F(DryRunTest, SetCurrentFolderActs) {
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // checks. GetParam must not be called in this test: TEST_F gives the parameterised fixture no
    // parameter.
    const fs::path before = fs::current_path();
    const std::unique_ptr<CScript> script = test::QuietScript(
        [](CRootCmd& root, const std::string& dir) {
            FileAction(1, C::ACTION_SET_CURRENT_FOLDER, "sub")(root, dir);
            // The "/" is a placeholder. The builder puts the test's folder in front of relative
            // names, which would defeat the purpose, so the source is replaced afterwards by a
            // bare relative one.
            FileAction(0, C::ACTION_DELETE, "/")(root, dir);
            // The root's first child is the folder change and its next sibling is the delete, so
            // this follows the order of the two lines above.
            static_cast<C*>(root.mChild->mNext)->mSource = "inner.txt";
        },
        files.Root());
    script->SetDryRun(true);
    test::ScriptedHost host;
    const RunStatus status = script->RunScript(host, false);
    // Read before the restore, as it is the evidence that the dry run really changed the folder.
    const fs::path during = fs::current_path();
    fs::current_path(before);

    EXPECT_EQ(status, RUN_OK);
    EXPECT_EQ(during, fs::path(files.Path("sub")));
    // The name is shown as it was given, with no folder in front, and it resolves to a file only
    // from inside sub.
    EXPECT_EQ(host.woulds, std::vector<std::string>{"Delete file inner.txt"});
    EXPECT_TRUE(files.Contents("sub/inner.txt").has_value());
}

// A store that may not be changed refuses a key to create or delete, dry as
// real, though reading it works.
TEST_F(DryRunTest, AKeyOfAReadOnlyStoreIsRefusedAsARealRunRefusesIt) {
    // Comes after SetUp has written the key, which could not be made in a read-only store.
    MakeReadOnly();
    // On a writable store neither action would fail for this key: creating it would succeed
    // silently, as it exists, and deleting it would be allowed, as it is empty. The refusal
    // therefore comes from the store.
    for (const int32_t action : {R::ACTION_CREATE, R::ACTION_DELETE}) {
        const std::unique_ptr<CScript> script =
            test::QuietScript(Registry(0, action, "Software\\Tarn\\Empty"));
        script->SetDryRun(true);
        // Made anew for each action; a shared host would hold two reports in the second round.
        test::ScriptedHost host;
        script->RunScript(host, false);
        ASSERT_EQ(host.reports.size(), 1u) << action;
        EXPECT_EQ(host.reports[0].message,
                  std::string(action == R::ACTION_CREATE ? "Could not create registry key"
                                                         : "Could not delete registry key") +
                      " - Permission denied");
        script->SetDryRun(false);
        test::ScriptedHost real;
        script->RunScript(real, false);
        EXPECT_EQ(real.reports, host.reports) << action;
    }
}

// A real run makes the store with its roots first, so a root is refused
// even before the store exists; the dry run makes nothing.
class DryRunWithoutStoreTest : public test::RegistryFixture {};

// Uses a fixture of its own because the SetUp of DryRunTest writes values and would make the
// store. The order matters: the dry run comes first, while the folder is still empty.
TEST_F(DryRunWithoutStoreTest, DeletingARootIsRefusedAsARealRunRefusesIt) {
    // An empty key path names the root key itself, here the one for the current user.
    const std::unique_ptr<CScript> script = test::QuietScript(Registry(0, R::ACTION_DELETE, ""));
    script->SetDryRun(true);
    test::ScriptedHost host;
    script->RunScript(host, false);
    // Has to be checked ahead of the real run below, which does make the store.
    EXPECT_TRUE(fs::is_empty(dir)) << "the dry run made the store";
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].message, "Could not delete registry key - Operation not permitted");

    script->SetDryRun(false);
    test::ScriptedHost real;
    script->RunScript(real, false);
    EXPECT_EQ(real.reports, host.reports);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, DryRunTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DryRunCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique. The table's names contain spaces and
                             // hyphens, so they go through CaseName, and a new case needs a name
                             // that still differs afterwards.
                             return test::CaseName(info.param.name);
                         });

}  // namespace
}  // namespace tarn
