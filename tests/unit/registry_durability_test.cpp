// The registry files under stress and damage: two processes writing at once,
// a process killed after its commits, and files that are not (or no longer)
// registry databases.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/last_error.h"
#include "platform/registry_schema.h"
#include "platform/registry_text.h"
#include "registry_fixture.h"

namespace tarn::platform {
namespace {

namespace fs = std::filesystem;
using test::RegistryFixture;

constexpr int32_t kUser = 1;
constexpr int32_t kMachine = 2;

// Runs `work` in a child process; the child's exit status is 0 when it
// returned true. The child never returns into the test.
pid_t Fork(const std::function<bool()>& work) {
    const pid_t pid = fork();
    if (pid == 0) _exit(work() ? 0 : 1);
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Each value is its own transaction, made through a connection of the
// child's own.
bool WriteValues(int32_t root, const std::string& key, int count) {
    SqliteRegistry store;
    for (int i = 0; i < count; ++i) {
        RegKey handle{};
        if (store.CreateKey(PredefinedKey(root), key + "\\Item" + std::to_string(i), handle) != 0) {
            return false;
        }
        const int error = store.SetValue(handle, "n", {REG_SZ, std::to_string(i) + '\0'});
        store.CloseKey(handle);
        if (error != 0) return false;
    }
    return true;
}

class ConcurrentWritersTest : public RegistryFixture, public testing::WithParamInterface<int32_t> {
  protected:
    // Nothing of the parent's connections may cross the fork.
    void SetUp() override { CloseStore(); }
};

TEST_P(ConcurrentWritersTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kCount = 200;
    const int32_t root = GetParam();
    const pid_t first = Fork([root] { return WriteValues(root, "First", kCount); });
    const pid_t second = Fork([root] { return WriteValues(root, "Second", kCount); });
    ASSERT_EQ(ExitStatus(first), 0);
    ASSERT_EQ(ExitStatus(second), 0);

    Reopen();
    for (const char* writer : {"First", "Second"}) {
        EXPECT_EQ(Subkeys(GetParam(), writer).size(), static_cast<size_t>(kCount)) << writer;
        for (int i = 0; i < kCount; i += 37) {
            const auto value =
                ValueOf(GetParam(), writer + std::string("\\Item") + std::to_string(i), "n");
            ASSERT_TRUE(value.has_value()) << writer << i;
            EXPECT_EQ(value->data, std::to_string(i) + '\0');
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFiles, ConcurrentWritersTest, testing::Values(kUser, kMachine),
                         [](const auto& info) { return info.param == kUser ? "User" : "Machine"; });

// A walk reads entries ahead and looks for changes without a transaction
// where it can; a change by another process in the middle of it must still
// show at the next index as a fresh handle sees it.
// Makes the keys W\E0000 to W\E(count - 1) in one change.
int MakeEntries(RegistryStore& store, int32_t root, int count) {
    std::vector<RegChange> changes;
    for (int i = 0; i < count; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "W\\E%04d", i);
        changes.push_back({RegChange::Kind::CreateKey, root, entry, {}, {}});
    }
    size_t failed = 0;
    return store.ApplyChanges(changes, failed);
}

class WalkedByAnotherProcessTest : public RegistryFixture,
                                   public testing::WithParamInterface<int32_t> {};

// A child that runs `work` once the test tells it to go; its exit status
// is Fork's. Leaving without Go, by failure too, ends it unrun.
class WaitingChild {
  public:
    explicit WaitingChild(const std::function<bool()>& work) {
        int go[2];
        if (pipe(go) != 0) return;
        mPid = Fork([&work, &go] {
            close(go[1]);
            char signal = 0;
            return read(go[0], &signal, 1) == 1 && work();
        });
        close(go[0]);
        mTell = go[1];
    }
    ~WaitingChild() {
        if (mTell >= 0) close(mTell);
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    bool Go() const { return mPid > 0 && write(mTell, "x", 1) == 1; }
    pid_t Pid() const { return mPid; }

  private:
    pid_t mPid = -1;
    int mTell = -1;
};

TEST_P(WalkedByAnotherProcessTest, TheNextIndexSeesTheChange) {
    const int32_t root = GetParam();
    // The child starts before the walk's connection exists, as nothing of a
    // connection may cross a fork, and changes the file when told to.
    CloseStore();
    const WaitingChild child([root] {
        SqliteRegistry store;
        RegKey made{};
        if (store.CreateKey(PredefinedKey(root), "W\\E0150x", made) != 0) return false;
        store.CloseKey(made);
        return store.DeleteKey(PredefinedKey(root), "W\\E0200") == 0;
    });
    Reopen();

    // More than one read-ahead; the changes fall inside the one read when
    // the walk passes index 1.
    constexpr int kEntries = 700;
    ASSERT_EQ(MakeEntries(Store(), root, kEntries), 0);
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(PredefinedKey(root), "W", RegAccess::All, key), 0);
    std::string name;
    constexpr uint64_t kChangeAt = 100;
    for (uint64_t index = 0; index <= kChangeAt; ++index) {
        ASSERT_EQ(Store().EnumKey(key, index, 260, name), 0);
    }
    ASSERT_TRUE(child.Go());
    ASSERT_EQ(ExitStatus(child.Pid()), 0);

    bool sawAdded = false;
    for (uint64_t index = kChangeAt + 1;; ++index) {
        RegKey fresh{};
        ASSERT_EQ(Store().OpenKey(PredefinedKey(root), "W", RegAccess::Read, fresh), 0);
        std::string expected;
        const int expectedResult = Store().EnumKey(fresh, index, 260, expected);
        Store().CloseKey(fresh);
        ASSERT_EQ(Store().EnumKey(key, index, 260, name), expectedResult) << index;
        if (expectedResult != 0) break;
        ASSERT_EQ(name, expected) << index;
        ASSERT_NE(name, "E0200") << "deleted by the other process";
        sawAdded = sawAdded || name == "E0150x";
    }
    EXPECT_TRUE(sawAdded);
    Store().CloseKey(key);
}

// The subkeys of `key` at the first `count` indexes, each opened and asked
// for its first subkey as a walk with subkeys does; none has any.
void WalkIntoLeaves(RegistryStore& store, int32_t root, RegKey key, uint64_t count) {
    std::string name;
    for (uint64_t index = 0; index < count; ++index) {
        ASSERT_EQ(store.EnumKey(key, index, 260, name), 0) << index;
        RegKey child{};
        ASSERT_EQ(store.OpenKey(PredefinedKey(root), "W\\" + name, RegAccess::All, child), 0);
        std::string below;
        EXPECT_EQ(store.EnumKey(child, 0, 260, below), kErrorNoMoreItems) << name;
        store.CloseKey(child);
    }
}

// A walk finds the subkeys it has listed, and which of them have none,
// without a query; a key another process gives a subkey, and one it
// deletes and makes again, must still show as a fresh handle sees them.
TEST_P(WalkedByAnotherProcessTest, ListedKeysShowTheChanges) {
    const int32_t root = GetParam();
    CloseStore();
    const WaitingChild child([root] {
        SqliteRegistry store;
        RegKey made{};
        if (store.CreateKey(PredefinedKey(root), "W\\E0300\\Added", made) != 0) return false;
        store.CloseKey(made);
        if (store.DeleteKey(PredefinedKey(root), "W\\E0301") != 0) return false;
        if (store.CreateKey(PredefinedKey(root), "W\\E0301\\Remade", made) != 0) return false;
        store.CloseKey(made);
        return true;
    });
    Reopen();

    // More than one read-ahead, so that the later entries come with whether
    // they have subkeys.
    ASSERT_EQ(MakeEntries(Store(), root, 400), 0);
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(PredefinedKey(root), "W", RegAccess::All, key), 0);
    WalkIntoLeaves(Store(), root, key, 300);
    ASSERT_TRUE(child.Go());
    ASSERT_EQ(ExitStatus(child.Pid()), 0);

    // Both were read ahead, as having no subkeys, with the last entries walked.
    for (const auto& [name, below] : {std::pair{"E0300", "Added"}, std::pair{"E0301", "Remade"}}) {
        RegKey walked{};
        ASSERT_EQ(
            Store().OpenKey(PredefinedKey(root), std::string("W\\") + name, RegAccess::All, walked),
            0);
        std::string seen;
        ASSERT_EQ(Store().EnumKey(walked, 0, 260, seen), 0) << name;
        EXPECT_EQ(seen, below);
        Store().CloseKey(walked);
    }
    Store().CloseKey(key);
}

// This process's own new subkey shows in a key listed as having none.
TEST_P(WalkedByAnotherProcessTest, ListedKeysShowThisProcesssNewSubkey) {
    const int32_t root = GetParam();
    std::vector<RegChange> changes;
    for (int i = 0; i < 300; ++i) {
        changes.push_back({RegChange::Kind::CreateKey, root, "W\\E" + std::to_string(i), {}, {}});
    }
    size_t failed = 0;
    ASSERT_EQ(Store().ApplyChanges(changes, failed), 0);
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(PredefinedKey(root), "W", RegAccess::All, key), 0);
    WalkIntoLeaves(Store(), root, key, 280);
    std::string name;
    ASSERT_EQ(Store().EnumKey(key, 280, 260, name), 0);
    RegKey leaf{};
    ASSERT_EQ(Store().OpenKey(PredefinedKey(root), "W\\" + name, RegAccess::All, leaf), 0);
    RegKey added{};
    ASSERT_EQ(Store().CreateKey(leaf, "Mine", added), 0);
    Store().CloseKey(added);
    std::string below;
    ASSERT_EQ(Store().EnumKey(leaf, 0, 260, below), 0);
    EXPECT_EQ(below, "Mine");
    Store().CloseKey(leaf);
    Store().CloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(BothFiles, WalkedByAnotherProcessTest, testing::Values(kUser, kMachine),
                         [](const auto& info) { return info.param == kUser ? "User" : "Machine"; });

class KilledWriterTest : public RegistryFixture, public testing::WithParamInterface<int32_t> {
  protected:
    void SetUp() override { CloseStore(); }
};

TEST_P(KilledWriterTest, CommitsSurviveAProcessKilledWithoutClosing) {
    constexpr int kCount = 100;
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const int32_t root = GetParam();
    const pid_t child = Fork([&done, root] {
        SqliteRegistry store;
        RegKey key{};
        if (store.CreateKey(PredefinedKey(root), "Kept", key) != 0) return false;
        for (int i = 0; i < kCount; ++i) {
            if (store.SetValue(key, "v" + std::to_string(i), {REG_DWORD, "abcd"}) != 0) {
                return false;
            }
        }
        (void)!write(done[1], "x", 1);
        pause();  // killed here, connection still open
        return false;
    });
    close(done[1]);
    char mark = 0;
    ASSERT_EQ(read(done[0], &mark, 1), 1) << "the child failed before its commits were done";
    close(done[0]);
    kill(child, SIGKILL);
    EXPECT_EQ(ExitStatus(child), 128 + SIGKILL);
    const fs::path log = dir / (root == kUser ? "user.db-wal" : "machine.db-wal");
    EXPECT_GT(fs::file_size(log), 0u) << "the commits wait in the log";

    Reopen();
    EXPECT_EQ(ValueNames(GetParam(), "Kept").size(), static_cast<size_t>(kCount));
    EXPECT_EQ(ValueOf(GetParam(), "Kept", "v99")->data, "abcd");
}

INSTANTIATE_TEST_SUITE_P(BothFiles, KilledWriterTest, testing::Values(kUser, kMachine),
                         [](const auto& info) { return info.param == kUser ? "User" : "Machine"; });

// Damage done to user.db once it holds some keys and is closed.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    int error;
};

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const fs::path& file) { Overwrite(file, std::string(8192, '\x5a') + "not a database"); },
     kErrorDamagedDatabase},
    {"TextFile", [](const fs::path& file) { Overwrite(file, "[HKEY_CURRENT_USER]\n"); },
     kErrorDamagedDatabase},
    {"HeaderOfADatabaseOnly", [](const fs::path& file) { fs::resize_file(file, 100); },
     kErrorDamagedDatabase},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         fs::remove(file);
         RunSql(file, "CREATE TABLE notes (text TEXT)");
     },
     kErrorForeignDatabase},
    {"ANewerLayout", [](const fs::path& file) { RunSql(file, "PRAGMA user_version = 2"); },
     kErrorForeignDatabase},
    {"TablesMissing",
     [](const fs::path& file) { RunSql(file, "DROP TABLE key_values; DROP TABLE keys"); },
     kErrorDamagedDatabase},
};

class DamagedFileTest : public RegistryFixture, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, GivesAClearErrorAndLeavesTheFileAlone) {
    for (int i = 0; i < 50; ++i) MakeKey(kUser, "Key" + std::to_string(i) + "\\Sub");
    CloseStore();
    const fs::path file = dir / "user.db";
    GetParam().damage(file);
    std::ifstream in(file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    Reopen();

    RegKey key{};
    int error = Store().CreateKey(PredefinedKey(kUser), "Key1\\Sub", key);
    if (error == 0) {
        std::string name;
        error = Store().EnumKey(key, 0, 260, name);
        Store().CloseKey(key);
    }
    EXPECT_EQ(error, GetParam().error) << ErrorText(error);
    EXPECT_EQ(Store().OpenKey(PredefinedKey(kUser), "", RegAccess::Read, key), GetParam().error)
        << "and again on the next call";
    EXPECT_FALSE(ErrorText(GetParam().error).empty());
    CloseStore();
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RegistryFileTest : public RegistryFixture {};

TEST_F(RegistryFileTest, AnEmptyFileIsFilledAsANewOne) {
    CloseStore();
    Overwrite(dir / "user.db", "");
    Reopen();
    MakeKey(kUser, "K");
    EXPECT_EQ(Subkeys(kUser, ""), std::vector<std::string>{"K"});
}

// The user's registry is the user's alone, even in a folder that others may
// read; the machine's, with the log and index it keeps, may be read by
// everyone.
TEST_F(RegistryFileTest, TheUsersFilesAreTheUsersAlone) {
    CloseStore();
    const mode_t previous = umask(022);
    Reopen();
    MakeKey(kUser, "K");
    MakeKey(kMachine, "K");
    umask(previous);
    const std::pair<const char*, mode_t> kFiles[] = {
        {"user.db", 0600},        {"user.db-lock", 0600},   {"user.db-wal", 0600},
        {"user.db-shm", 0600},    {"machine.db", 0644},     {"machine.db-lock", 0644},
        {"machine.db-wal", 0644}, {"machine.db-shm", 0644},
    };
    for (const auto& [name, mode] : kFiles) {
        struct stat info {};
        ASSERT_EQ(stat((dir / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, mode) << name;
    }
}

// ---- An import killed between the commits of its two files

// Ends the process, as a kill -9 would, when a commit of user.db begins.
int DieAtCommit(void*) { _exit(42); }

int WatchUserCommits(sqlite3* db, char**, const sqlite3_api_routines*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && std::string_view(file).ends_with("/user.db")) {
        sqlite3_commit_hook(db, DieAtCommit, nullptr);
    }
    return SQLITE_OK;
}

TEST_F(RegistryFileTest, AnImportKilledBetweenItsFilesLeavesOnlyTheUsersPartUndone) {
    // Both files exist, so that the import's are the only commits.
    MakeKey(kUser, "Before");
    MakeKey(kMachine, "Before");
    CloseStore();
    const std::string text =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Imported]\n\"u\"=\"1\"\n\n"
        "[HKEY_LOCAL_MACHINE\\Imported]\n\"m\"=\"1\"\n";
    const pid_t child = Fork([&text] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchUserCommits));
        SqliteRegistry store;
        return !ImportRegistryText(store, text).has_value();
    });
    ASSERT_EQ(ExitStatus(child), 42) << "the import did not reach the commit of user.db";
    Reopen();
    const auto machine = ValueOf(kMachine, "Imported", "m");
    ASSERT_TRUE(machine.has_value()) << "the machine's part was not committed first";
    EXPECT_EQ(machine->data, "1" + std::string(1, '\0'));
    EXPECT_FALSE(KeyExists(kUser, "Imported"));
    EXPECT_EQ(Subkeys(kUser, ""), std::vector<std::string>{"Before"});

    // The same file again completes it.
    ASSERT_EQ(ImportRegistryText(Store(), text), std::nullopt);
    EXPECT_TRUE(ValueOf(kUser, "Imported", "u").has_value());
    EXPECT_EQ(ValueNames(kMachine, "Imported"), std::vector<std::string>{"m"});
}

}  // namespace
}  // namespace tarn::platform
