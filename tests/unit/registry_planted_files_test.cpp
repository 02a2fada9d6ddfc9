// What the registry store does with a folder that others may write: a link,
// a FIFO or a device where a database or one of its side files belongs is
// refused without being followed or opened; and a preview (a dry run) that
// makes no file at all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/last_error.h"
#include "registry_fixture.h"

namespace tarn::platform {
namespace {

namespace fs = std::filesystem;
using test::RegistryFixture;

constexpr int32_t kUser = 1;
constexpr int32_t kMachine = 2;

RegKey Root(int32_t index) { return PredefinedKey(index); }

// Every entry below `folder`, with its size, so that a file made or grown
// shows.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> entries;
    if (!fs::exists(folder)) return entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto status = fs::symlink_status(entry.path());
        const bool regular = fs::is_regular_file(status);
        entries.insert(entry.path().string() + " " +
                       (regular ? std::to_string(fs::file_size(entry.path())) : "-"));
    }
    return entries;
}

// A would-be cron entry outside the registry folder.
struct Planted {
    const char* name;  // the file of the registry folder it stands for
    const char* kind;  // "link" (to no file), "link to a file", "fifo", "device"
    int error;
};

const Planted kPlanted[] = {
    {"machine.db", "link", ELOOP},
    {"machine.db-lock", "link", ELOOP},
    {"machine.db-wal", "link", ELOOP},
    {"machine.db-shm", "link", ELOOP},
    {"machine.db-journal", "link", ELOOP},
    {"user.db", "link", ELOOP},
    {"user.db-lock", "link", ELOOP},
    {"user.db-wal", "link", ELOOP},
    {"machine.db", "link to a file", ELOOP},
    {"machine.db-lock", "link to a file", ELOOP},
    {"machine.db-wal", "link to a file", ELOOP},
    {"user.db-shm", "link to a file", ELOOP},
    {"machine.db", "fifo", EOPNOTSUPP},
    {"machine.db-lock", "fifo", EOPNOTSUPP},
    {"machine.db-shm", "fifo", EOPNOTSUPP},
    {"user.db-wal", "fifo", EOPNOTSUPP},
    {"machine.db-lock", "device", EOPNOTSUPP},
};

class PlantedFileTest : public RegistryFixture, public testing::WithParamInterface<Planted> {
  protected:
    void SetUp() override {
        outside = dir.string() + "-outside";
        fs::create_directory(outside);
    }
    void TearDown() override {
        RegistryFixture::TearDown();
        // The fixture's clean-up follows links.
        CloseStore();
        fs::remove(dir / GetParam().name);
        fs::remove_all(outside);
    }
    fs::path outside;
};

TEST_P(PlantedFileTest, IsRefusedAndNothingOutsideIsMade) {
    const Planted& planted = GetParam();
    const int32_t root = std::string(planted.name).starts_with("user") ? kUser : kMachine;
    // The database exists, so that its side files are reached too; SQLite
    // keeps the log and its index, which the planted file replaces.
    MakeKey(root, "Before");
    CloseStore();
    const fs::path place = dir / planted.name;
    fs::remove(place);
    const fs::path target = outside / "cron-entry";
    const std::string kind = planted.kind;
    if (kind == "link to a file") std::ofstream(target) << "kept\n";
    if (kind.starts_with("link")) {
        fs::create_symlink(target, place);
    } else if (kind == "fifo") {
        ASSERT_EQ(mkfifo(place.c_str(), 0666), 0);
    } else if (mknod(place.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device needs root";
    }
    const auto before = Listing(dir);
    const auto outsideBefore = Listing(outside);
    Reopen();

    RegKey key{};
    // The script's text is what the attacker wanted in the file.
    const int created = Store().CreateKey(Root(root), "* * * * * root /tmp/x", key);
    if (created == 0) Store().CloseKey(key);
    EXPECT_EQ(created, planted.error) << ErrorText(created);
    EXPECT_EQ(Store().OpenKey(Root(root), "", RegAccess::Read, key), planted.error)
        << "reading is refused too";
    CloseStore();
    EXPECT_EQ(Listing(outside), outsideBefore) << "a file was made or written through the link";
    if (fs::exists(target)) {
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept\n");
    }
    EXPECT_EQ(Listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedFileTest, testing::ValuesIn(kPlanted),
                         [](const auto& info) {
                             std::string name =
                                 std::string(info.param.kind) + "_" + info.param.name;
                             for (char& c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
                             }
                             return name;
                         });

class RegistryFolderTest : public RegistryFixture {};

// A folder reached through a link (a home on another disk) stays usable:
// only the links below it are refused.
TEST_F(RegistryFolderTest, AFolderNamedThroughALinkIsUsed) {
    CloseStore();
    const fs::path real = dir / "real";
    fs::create_directory(real);
    const fs::path link = dir / "link";
    fs::create_symlink(real, link);
    SqliteRegistry store({(link / "tarn" / "user.db").string(), (link / "machine.db").string()});
    for (const int32_t root : {kUser, kMachine}) {
        RegKey key{};
        ASSERT_EQ(store.CreateKey(Root(root), "K", key), 0) << root;
        store.CloseKey(key);
    }
    EXPECT_TRUE(fs::is_regular_file(real / "tarn" / "user.db"));
    EXPECT_TRUE(fs::is_regular_file(real / "machine.db"));
}

// ---- Preview

class RegistryPreviewTest : public RegistryFixture {};

TEST_F(RegistryPreviewTest, AMissingFolderReadsAsEmptyAndIsNotMade) {
    CloseStore();
    const fs::path missing = dir / "missing";
    SqliteRegistry store(
        {(missing / "home" / "user.db").string(), (missing / "machine.db").string()});
    store.SetPreview(true);
    for (const int32_t root : {kUser, kMachine}) {
        RegKey key{};
        EXPECT_EQ(store.OpenKey(Root(root), "Software", RegAccess::All, key), ENOENT);
        ASSERT_EQ(store.OpenKey(Root(root), "", RegAccess::All, key), 0)
            << "all access, as the file could be made";
        std::string name;
        EXPECT_EQ(store.EnumKey(key, 0, 260, name), kErrorNoMoreItems);
        EXPECT_EQ(store.SetValue(key, "v", {REG_SZ, "x"}), EROFS);
        store.CloseKey(key);
        EXPECT_EQ(store.CreateKey(Root(root), "K", key), EROFS);
        EXPECT_EQ(store.DeleteKey(Root(root), "K"), EROFS);
    }
    EXPECT_FALSE(fs::exists(missing));

    // Out of the preview, the files are made as before.
    store.SetPreview(false);
    RegKey key{};
    ASSERT_EQ(store.CreateKey(Root(kUser), "K", key), 0);
    store.CloseKey(key);
    EXPECT_TRUE(fs::exists(missing / "home" / "user.db"));
}

TEST_F(RegistryPreviewTest, AFileThatCouldNotBeMadeRefusesAllAccessAsTheRealCallWould) {
    CloseStore();
    std::ofstream(dir / "plain") << "x";
    SqliteRegistry store(
        {(dir / "plain" / "user.db").string(), (dir / "m" / "machine.db").string()});
    store.SetPreview(true);
    RegKey key{};
    EXPECT_EQ(store.OpenKey(Root(kUser), "", RegAccess::All, key), ENOTDIR);
    if (geteuid() != 0) {
        chmod(dir.c_str(), 0555);
        EXPECT_EQ(store.OpenKey(Root(kMachine), "", RegAccess::All, key), EACCES);
        chmod(dir.c_str(), 0700);
    }
    EXPECT_FALSE(fs::exists(dir / "m"));
}

// A store that exists is read as it is, through its kept log or without
// one, and nothing is made next to it.
struct ExistingStore {
    const char* name;
    std::function<void(const fs::path&)> prepare;
};

const ExistingStore kExisting[] = {
    {"LogAndIndexKept", [](const fs::path&) {}},
    {"EmptyLogWithoutIndex",
     [](const fs::path& dir) {
         for (const char* file : {"user.db-shm", "machine.db-shm"}) fs::remove(dir / file);
     }},
    {"NoLog",
     [](const fs::path& dir) {
         for (const char* file : {"user.db-wal", "user.db-shm", "machine.db-wal", "machine.db-shm",
                                  "user.db-lock", "machine.db-lock"}) {
             fs::remove(dir / file);
         }
     }},
};

class ExistingStorePreviewTest : public RegistryFixture,
                                 public testing::WithParamInterface<ExistingStore> {};

TEST_P(ExistingStorePreviewTest, IsReadAndNothingIsMade) {
    for (const int32_t root : {kUser, kMachine}) {
        PutValue(root, "Software\\Tarn", "v", REG_SZ, std::string("x\0", 2));
        MakeKey(root, "Software\\Tarn\\Sub");
    }
    CloseStore();
    GetParam().prepare(dir);
    const auto before = Listing(dir);
    Reopen();
    Store().SetPreview(true);
    for (const int32_t root : {kUser, kMachine}) {
        EXPECT_EQ(ValueOf(root, "Software\\Tarn", "v")->data, std::string("x\0", 2)) << root;
        EXPECT_EQ(Subkeys(root, "Software\\Tarn"), std::vector<std::string>{"Sub"}) << root;
        RegKey key{};
        ASSERT_EQ(Store().OpenKey(Root(root), "Software\\Tarn", RegAccess::All, key), 0);
        EXPECT_EQ(Store().DeleteValue(key, "v"), EROFS);
        Store().CloseKey(key);
    }
    CloseStore();
    EXPECT_EQ(Listing(dir), before);
}

// The log's commits cannot be read without its index, which the preview
// does not make: it fails as a reader who may not write the folder does.
TEST_F(RegistryPreviewTest, ALogWithoutItsIndexIsRefusedAndNotMadeGood) {
    PutValue(kUser, "K", "v", REG_SZ, "x");
    CloseStore();
    // A log with a commit in it, as a writer leaves it while it is open.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "user.db").c_str(), &writer), SQLITE_OK);
    sqlite3_exec(writer, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    fs::copy_file(dir / "user.db-wal", dir / "log");
    sqlite3_close(writer);
    fs::rename(dir / "log", dir / "user.db-wal");
    ASSERT_GT(fs::file_size(dir / "user.db-wal"), 0u);
    fs::remove(dir / "user.db-shm");
    const auto before = Listing(dir);
    Reopen();
    Store().SetPreview(true);
    RegKey key{};
    EXPECT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::Read, key), ENOENT);
    CloseStore();
    EXPECT_EQ(Listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Existing, ExistingStorePreviewTest, testing::ValuesIn(kExisting),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::platform
