// The SQLite registry store on real files: keys, values, names, orders,
// buffers, handles, the two files and their locations, read-only files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/registry_schema.h"
#include "registry_fixture.h"

namespace tarn::platform {
namespace {

namespace fs = std::filesystem;
using test::RegistryFixture;
using Names = std::vector<std::string>;

// The valid root indexes are 0 to 3. Index 1 is kept in user.db and the other three share
// machine.db, so a test that picks a root also picks the file it touches.
constexpr int32_t kClassesRoot = 0;
constexpr int32_t kUser = 1;
constexpr int32_t kMachine = 2;
constexpr int32_t kUsers = 3;

RegKey Root(int32_t index) { return PredefinedKey(index); }

class RegistryStoreTest : public RegistryFixture {};

TEST_F(RegistryStoreTest, CreateMakesEveryMissingLevelAndOpensExistingKeys) {
    RegKey key{};
    ASSERT_EQ(Store().CreateKey(Root(kUser), "Software\\Tarn\\Settings", key), 0);
    Store().CloseKey(key);
    EXPECT_TRUE(KeyExists(kUser, "Software"));
    EXPECT_TRUE(KeyExists(kUser, "Software\\Tarn"));
    ASSERT_EQ(Store().CreateKey(Root(kUser), "Software\\Tarn", key), 0) << "an existing key";
    Store().CloseKey(key);
    // Settings is still there, so the second CreateKey opened the key it found and did not replace
    // it.
    EXPECT_EQ(Subkeys(kUser, "Software\\Tarn"), Names{"Settings"});
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Software"});
}

TEST_F(RegistryStoreTest, OpenFindsOnlyExistingKeys) {
    MakeKey(kUser, "A");
    RegKey key{};
    // A exists and only the last level is missing, so the ENOENT is about B and not about the
    // start of the path.
    EXPECT_EQ(Store().OpenKey(Root(kUser), "A\\B", RegAccess::All, key), ENOENT);
    EXPECT_EQ(LastError(), ENOENT) << "a failing call sets the last error";
    EXPECT_FALSE(KeyExists(kUser, "A\\B")) << "opening creates nothing";
}

TEST_F(RegistryStoreTest, OpeningBelowAnOpenKeyIsRelativeToIt) {
    MakeKey(kUser, "A\\B\\C");
    RegKey a{};
    RegKey c{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "A", RegAccess::All, a), 0);
    ASSERT_EQ(Store().OpenKey(a, "B\\C", RegAccess::All, c), 0);
    // String data carries its own NUL as part of the bytes. The length argument of 2 is needed, as
    // a std::string built from the literal alone would stop at the NUL and hold one byte.
    EXPECT_EQ(Store().SetValue(c, "x", {REG_SZ, std::string("1\0", 2)}), 0);
    Store().CloseKey(c);
    Store().CloseKey(a);
    // The value went in through two nested handles and is looked up by its full path from the
    // root, which shows that both ways reach the same key.
    EXPECT_TRUE(ValueOf(kUser, "A\\B\\C", "x").has_value());
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCaseOfAsciiLettersAndKeepTheirCase) {
    MakeKey(kUser, "Software\\MyApp");
    // The first two levels match the existing keys in another case, so only Sub is new. The
    // spelling of the first creation, Software and MyApp, is the one that is listed.
    MakeKey(kUser, "SOFTWARE\\myapp\\Sub");
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Software"});
    EXPECT_EQ(Subkeys(kUser, "software"), Names{"MyApp"});
    EXPECT_TRUE(KeyExists(kUser, "sOfTwArE\\MYAPP\\sub"));

    // The data is four raw bytes, here the characters 1 to 4, not a number in text form.
    PutValue(kUser, "Software", "Count", REG_DWORD, "1234");
    PutValue(kUser, "Software", "COUNT", REG_DWORD, "5678");
    EXPECT_EQ(ValueNames(kUser, "Software"), Names{"Count"}) << "replaced, name kept";
    EXPECT_EQ(ValueOf(kUser, "Software", "count")->data, "5678");

    // Only ASCII letters fold: these are two keys.
    MakeKey(kUser, "\xC3\xA9");
    // The two names are the UTF-8 bytes of a small and a capital e with an acute accent. If they
    // folded together, the root would hold two subkeys instead of three, Software being the first.
    MakeKey(kUser, "\xC3\x89");
    EXPECT_EQ(Subkeys(kUser, "").size(), 3u);
}

// One path and the result that both CreateKey and OpenKey must give for it. The name becomes part
// of the test's name, where GoogleTest takes only letters, digits and underscores safely.
struct PathCase {
    const char* name;
    const char* path;
    int result;
};

class PathRulesTest : public RegistryFixture, public testing::WithParamInterface<PathCase> {};

TEST_P(PathRulesTest, CreateAndOpenReadPathsAlike) {
    // The key must exist first: then OpenKey can succeed on the valid paths, and CreateKey has
    // nothing to add for them.
    MakeKey(kUser, "A\\B");
    RegKey key{};
    const int created = Store().CreateKey(Root(kUser), GetParam().path, key);
    EXPECT_EQ(created, GetParam().result);
    if (created == 0) Store().CloseKey(key);
    const int opened = Store().OpenKey(Root(kUser), GetParam().path, RegAccess::All, key);
    EXPECT_EQ(opened, GetParam().result);
    if (opened == 0) Store().CloseKey(key);
    // This holds for the refused paths too: a path with an empty name in it must not leave a
    // half-made key at the top level.
    EXPECT_EQ(Subkeys(kUser, ""), Names{"A"}) << "nothing else was made";
}

// One leading backslash is dropped, and after that no name between backslashes may be empty. In
// C++ source each backslash is written twice, so TwoLeadingBackslashes is a path with two of them:
// one is dropped, the other leaves an empty first name, and the result is EINVAL.
INSTANTIATE_TEST_SUITE_P(Paths, PathRulesTest,
                         testing::Values(PathCase{"Plain", "A\\B", 0},
                                         PathCase{"LeadingBackslashIgnored", "\\A\\B", 0},
                                         PathCase{"EmptyIsTheRoot", "", 0},
                                         PathCase{"BackslashAloneIsTheRoot", "\\", 0},
                                         PathCase{"DoubleBackslash", "A\\\\B", EINVAL},
                                         PathCase{"TrailingBackslash", "A\\", EINVAL},
                                         PathCase{"TwoLeadingBackslashes", "\\\\A", EINVAL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryStoreTest, DeleteKeyRefusesKeysWithSubkeysAndTakesTheValuesAlong) {
    MakeKey(kUser, "A\\B");
    PutValue(kUser, "A", "v", REG_SZ, std::string("x\0", 2));
    // A still has the subkey B, so nothing is deleted. The keys have to go from the bottom up, as
    // the next calls do.
    EXPECT_EQ(Store().DeleteKey(Root(kUser), "A"), ENOTEMPTY);
    EXPECT_EQ(Store().DeleteKey(Root(kUser), "A\\B"), 0);
    EXPECT_EQ(Store().DeleteKey(Root(kUser), "A\\B"), ENOENT);
    EXPECT_EQ(Store().DeleteKey(Root(kUser), "a"), 0) << "now without subkeys";
    // Making the key again under the same name would bring the old value v back to light if the
    // deletion had left it behind.
    MakeKey(kUser, "A");
    EXPECT_EQ(ValueNames(kUser, "A"), Names{}) << "the old values went with the key";
    EXPECT_EQ(Store().DeleteKey(Root(kUser), ""), EPERM) << "a root stays";
    RegKey rootKey{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "\\", RegAccess::All, rootKey), 0);
    // An empty path names the key of the handle itself. The handle came from OpenKey and is not
    // the predefined one, so the store has to notice that it still stands for a root.
    EXPECT_EQ(Store().DeleteKey(rootKey, ""), EPERM) << "also through a handle of its own";
    Store().CloseKey(rootKey);
}

TEST_F(RegistryStoreTest, SubkeysComeInUpperCasedOrderAndValuesInCreationOrder) {
    for (const char* name : {"b", "_c", "A", "C"}) MakeKey(kUser, std::string("K\\") + name);
    // The order is that of the upper-cased names: A, B, C are 0x41 to 0x43 and the underscore is
    // 0x5F, so _c comes last. Folding to lower case would put it first, as 0x5F is below a small a
    // at 0x61.
    EXPECT_EQ(Subkeys(kUser, "K"), (Names{"A", "b", "C", "_c"}));

    // The empty string is a value name like the others and takes its place in the creation order.
    for (const char* name : {"z", "a", "", "m"}) PutValue(kUser, "K", name, REG_BINARY, "1");
    EXPECT_EQ(ValueNames(kUser, "K"), (Names{"z", "a", "", "m"}));
    // A matches the existing a, so only the data changes; the value keeps its place and its
    // spelling.
    PutValue(kUser, "K", "A", REG_BINARY, "2");
    EXPECT_EQ(ValueNames(kUser, "K"), (Names{"z", "a", "", "m"})) << "a replaced value stays";
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::All, key), 0);
    EXPECT_EQ(Store().DeleteValue(key, "Z"), 0);
    EXPECT_EQ(Store().DeleteValue(key, "Z"), ENOENT);
    Store().CloseKey(key);
    // After the deletion this is a new value and not a replaced one, so it goes to the end, and
    // its old first place is not given back.
    PutValue(kUser, "K", "z", REG_BINARY, "3");
    EXPECT_EQ(ValueNames(kUser, "K"), (Names{"a", "", "m", "z"})) << "made again: last";
}

TEST_F(RegistryStoreTest, EnumerationEndsWithNoMoreItems) {
    MakeKey(kUser, "K\\A");
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::All, key), 0);
    std::string name = "unchanged";
    // K has one subkey, at index 0, so index 1 is the first one past the end. K has no values, so
    // for them index 0 is already past it.
    EXPECT_EQ(Store().EnumKey(key, 1, 260, name), kErrorNoMoreItems);
    EXPECT_EQ(Store().EnumValue(key, 0, 260, name), kErrorNoMoreItems);
    // A call that ends the enumeration leaves the caller's string as it was.
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(Store().EnumKey(key, 0, 260, name), 0);
    EXPECT_EQ(name, "A");
    // Read as a signed 64-bit number this index would be -1, so it must not wrap round to an entry
    // that exists.
    EXPECT_EQ(Store().EnumKey(key, UINT64_MAX, 260, name), kErrorNoMoreItems);
    Store().CloseKey(key);
}

// A buffer of n bytes holds a name of n - 1 bytes and its NUL.
TEST_F(RegistryStoreTest, ANameThatDoesNotFitTheBufferFailsAndTheNextIndexGoesOn) {
    // With the NUL, 259 bytes fill a buffer of 260 exactly, and 260 bytes need 261. The names
    // start with a, b and c, so the sorted subkeys and the values in creation order have the same
    // indexes 0, 1 and 2.
    const std::string fits(259, 'a');
    const std::string tooLong(260, 'b');
    MakeKey(kUser, "K\\" + fits);
    MakeKey(kUser, "K\\" + tooLong);
    MakeKey(kUser, "K\\c");
    PutValue(kUser, "K", fits, REG_SZ, "");
    PutValue(kUser, "K", tooLong, REG_SZ, "");
    PutValue(kUser, "K", "c", REG_SZ, "");

    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::All, key), 0);
    std::string name;
    EXPECT_EQ(Store().EnumKey(key, 0, 260, name), 0);
    EXPECT_EQ(name, fits);
    // The long name keeps its index although it cannot be returned. A caller that gets
    // ENAMETOOLONG can go on with index 2 and miss nothing else.
    EXPECT_EQ(Store().EnumKey(key, 1, 260, name), ENAMETOOLONG);
    EXPECT_EQ(Store().EnumKey(key, 2, 260, name), 0);
    EXPECT_EQ(name, "c");
    EXPECT_EQ(Store().EnumValue(key, 0, 260, name), 0);
    EXPECT_EQ(name, fits);
    EXPECT_EQ(Store().EnumValue(key, 1, 260, name), ENAMETOOLONG);
    EXPECT_EQ(Store().EnumValue(key, 2, 260, name), 0);
    EXPECT_EQ(name, "c");
    EXPECT_EQ(Store().EnumValue(key, 1, 261, name), 0) << "a larger buffer";
    EXPECT_EQ(name, tooLong);
    Store().CloseKey(key);
}

TEST_F(RegistryStoreTest, QueryNeedsABufferLargeEnoughForTheData) {
    // For data the limit counts the bytes alone, with no room kept for a NUL as there is for
    // names: 260 bytes fit a limit of 260, and 261 give EOVERFLOW.
    PutValue(kUser, "K", "fits", REG_BINARY, std::string(260, 'x'));
    PutValue(kUser, "K", "big", REG_BINARY, std::string(261, 'x'));
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::All, key), 0);
    RegValue value;
    EXPECT_EQ(Store().QueryValue(key, "fits", 260, value), 0);
    EXPECT_EQ(value.data.size(), 260u);
    EXPECT_EQ(Store().QueryValue(key, "big", 260, value), EOVERFLOW);
    EXPECT_EQ(Store().QueryValue(key, "missing", 260, value), ENOENT);
    Store().CloseKey(key);
}

TEST_F(RegistryStoreTest, ValuesKeepTheirTypeNumberAndExactBytes) {
    // These bytes would suffer if the data were handled as text: a NUL at the start, a byte that
    // is not valid UTF-8, a line end, a quote and a backslash. The length 7 is given because the
    // first byte is the NUL.
    const std::string bytes("\0\xff\x01\r\n\"\\", 7);
    // The type is only a number to the store, so numbers without a name here must survive as well.
    // The last one does not fit a signed 32-bit integer and must not come back negative or cut.
    const uint32_t types[] = {REG_NONE,     REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD,
                              REG_MULTI_SZ, 11,     0x12345678,    0xffffffff};
    for (const uint32_t type : types) {
        PutValue(kMachine, "Types", std::to_string(type), type, bytes);
    }
    PutValue(kMachine, "Types", "empty", REG_SZ, "");
    // Reading after a reopen shows that types and bytes reached the file and were not just
    // remembered by the open store.
    Reopen();
    for (const uint32_t type : types) {
        const auto value = ValueOf(kMachine, "Types", std::to_string(type));
        ASSERT_TRUE(value.has_value()) << type;
        EXPECT_EQ(value->type, type);
        EXPECT_EQ(value->data, bytes);
    }
    EXPECT_EQ(ValueOf(kMachine, "Types", "empty")->data, "");
}

TEST_F(RegistryStoreTest, LaterIndexesFollowEntriesAddedOrDeletedDuringAWalk) {
    for (const char* name : {"A", "B", "C", "D"}) MakeKey(kUser, std::string("K\\") + name);
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::All, key), 0);
    std::string name;
    ASSERT_EQ(Store().EnumKey(key, 0, 260, name), 0);
    EXPECT_EQ(name, "A");
    // The deletion goes through the root and not through the handle that is walking, which still
    // has to take notice of it.
    ASSERT_EQ(Store().DeleteKey(Root(kUser), "K\\A"), 0);
    // The subkeys are now B, C, D, so index 1 is C. This walk never reports B: an index is a place
    // in the current list, not a position kept for the walker.
    ASSERT_EQ(Store().EnumKey(key, 1, 260, name), 0);
    EXPECT_EQ(name, "C") << "B moved to index 0";

    // Another connection to the same file changes it: the next index sees it.
    SqliteRegistry other;
    RegKey otherKey{};
    // The digit 0 sorts before the letters, so the list becomes 0, B, C, D.
    ASSERT_EQ(other.CreateKey(Root(kUser), "K\\0", otherKey), 0);
    other.CloseKey(otherKey);
    ASSERT_EQ(Store().EnumKey(key, 2, 260, name), 0);
    EXPECT_EQ(name, "C") << "0 came first, so C is at index 2";
    ASSERT_EQ(other.DeleteKey(Root(kUser), "K\\0"), 0);
    ASSERT_EQ(other.DeleteKey(Root(kUser), "K\\B"), 0);
    // Only C and D are left, at indexes 0 and 1, so the index that gave C a moment ago is now past
    // the end.
    EXPECT_EQ(Store().EnumKey(key, 2, 260, name), kErrorNoMoreItems);
    Store().CloseKey(key);
}

// A walk reads entries ahead; a change by this connection or another one
// in the middle of a long walk still shows at the next index, which must
// give what a fresh handle gives at that index.
struct WalkChangeCase {
    const char* name;
    bool values;  // walk the values, else the subkeys
    bool otherConnection;
    bool add;           // add an entry, else delete one
    const char* entry;  // the entry added or deleted
};

// Each walk stops after index 100 before the change is made. E0300x sorts between E0300 and E0301,
// and E0400 also lies ahead. E0010 lies behind and moves each later entry down by one, so index
// 101 gives E0102. A value named Later is the newest and comes after all the others, at index 700.
const WalkChangeCase kWalkChangeCases[] = {
    {"KeyAddedAhead", false, false, true, "E0300x"},
    {"KeyDeletedAhead", false, false, false, "E0400"},
    {"KeyDeletedBehind", false, false, false, "E0010"},
    {"KeyAddedByAnother", false, true, true, "E0300x"},
    {"KeyDeletedByAnother", false, true, false, "E0400"},
    {"ValueAdded", true, false, true, "Later"},
    {"ValueDeletedAhead", true, false, false, "E0400"},
    {"ValueDeletedByAnother", true, true, false, "E0400"},
    {"ValueAddedByAnother", true, true, true, "Later"},
};

class WalkChangeTest : public RegistryFixture, public testing::WithParamInterface<WalkChangeCase> {
  protected:
    // Lets one test body walk either subkeys or values. The buffer of 260 is far larger than the
    // names used, so a failure here is about the walk and not about space.
    static int Enum(RegistryStore& store, bool values, RegKey key, uint64_t index,
                    std::string& name) {
        return values ? store.EnumValue(key, index, 260, name)
                      : store.EnumKey(key, index, 260, name);
    }
};

TEST_P(WalkChangeTest, TheNextIndexSeesTheChange) {
    const WalkChangeCase& c = GetParam();
    constexpr int kEntries = 700;  // more than one read-ahead
    // The key W has to come first in the batch, as setting a value in a key that does not exist
    // fails with ENOENT.
    std::vector<RegChange> changes{{RegChange::Kind::CreateKey, kUser, "W", {}, {}}};
    char entry[16];
    for (int i = 0; i < kEntries; ++i) {
        // The zero padding makes the text order equal the number order, so that entry E0300 is at
        // index 300 for subkeys as well as for values.
        std::snprintf(entry, sizeof entry, "E%04d", i);
        if (c.values) {
            changes.push_back({RegChange::Kind::SetValue, kUser, "W", entry, {REG_SZ, "x"}});
        } else {
            changes.push_back(
                {RegChange::Kind::CreateKey, kUser, std::string("W\\") + entry, {}, {}});
        }
    }
    size_t failed = 0;
    ASSERT_EQ(Store().ApplyChanges(changes, failed), 0);

    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "W", RegAccess::All, key), 0);
    std::string name;
    constexpr uint64_t kChangeAt = 100;
    // The walk has to start from index 0 through this handle, so that whatever the store has read
    // ahead for it is in place when the change comes.
    for (uint64_t index = 0; index <= kChangeAt; ++index) {
        ASSERT_EQ(Enum(Store(), c.values, key, index, name), 0);
    }
    SqliteRegistry other;
    RegistryStore& changer = c.otherConnection ? static_cast<RegistryStore&>(other) : Store();
    // The change is made through a handle of its own, even on the same connection, so the walking
    // handle cannot learn of it from a call made on itself.
    RegKey walked{};
    ASSERT_EQ(changer.OpenKey(Root(kUser), "W", RegAccess::All, walked), 0);
    if (c.values) {
        ASSERT_EQ(c.add ? changer.SetValue(walked, c.entry, {REG_SZ, "y"})
                        : changer.DeleteValue(walked, c.entry),
                  0);
    } else {
        RegKey made{};
        ASSERT_EQ(
            c.add ? changer.CreateKey(walked, c.entry, made) : changer.DeleteKey(walked, c.entry),
            0);
        // CreateKey hands out an open handle and DeleteKey does not, so only the first case has
        // one to close.
        if (c.add) changer.CloseKey(made);
    }
    changer.CloseKey(walked);

    // Every later index against a fresh handle's answer.
    for (uint64_t index = kChangeAt + 1;; ++index) {
        // The fresh handle is opened anew for each index, so it has no earlier walk behind it and
        // its answer can serve as the expected one.
        RegKey fresh{};
        ASSERT_EQ(Store().OpenKey(Root(kUser), "W", RegAccess::Read, fresh), 0);
        std::string expected;
        const int expectedResult = Enum(Store(), c.values, fresh, index, expected);
        Store().CloseKey(fresh);
        // The results are compared before the loop may end, so the end of the list is checked too.
        // With E0300x added there are 701 entries: index 301 must give the new one, and index 701
        // must fail on both handles.
        ASSERT_EQ(Enum(Store(), c.values, key, index, name), expectedResult) << index;
        if (expectedResult != 0) break;
        ASSERT_EQ(name, expected) << index;
    }
    Store().CloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Changes, WalkChangeTest, testing::ValuesIn(kWalkChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryStoreTest, KeysAnotherConnectionDeletedAreNotFoundThroughTheCache) {
    MakeKey(kUser, "A\\B");
    // This lookup comes before the deletion on purpose: it gives the first store the chance to
    // remember where A and B are.
    EXPECT_TRUE(KeyExists(kUser, "A\\B"));
    SqliteRegistry other;
    // B goes before A, as a key with subkeys cannot be deleted.
    ASSERT_EQ(other.DeleteKey(Root(kUser), "A\\B"), 0);
    ASSERT_EQ(other.DeleteKey(Root(kUser), "A"), 0);
    EXPECT_FALSE(KeyExists(kUser, "A\\B"));
    // A has to be made anew here. If the store still used what it remembered of the deleted A, B
    // would end up below a key that is gone.
    MakeKey(kUser, "A\\B");
    EXPECT_EQ(Subkeys(kUser, "A"), Names{"B"});
}

TEST_F(RegistryStoreTest, HandlesAreCheckedAndAReadHandleChangesNothing) {
    MakeKey(kUser, "K");
    RegKey key{};
    ASSERT_EQ(Store().OpenKey(Root(kUser), "K", RegAccess::Read, key), 0);
    EXPECT_EQ(Store().SetValue(key, "v", {REG_SZ, ""}), EACCES);
    // The handle's access is checked before the value is looked up: v does not exist, yet the
    // answer is EACCES and not ENOENT.
    EXPECT_EQ(Store().DeleteValue(key, "v"), EACCES);
    EXPECT_EQ(Store().CloseKey(key), 0);
    std::string name;
    // The variable still holds the old handle after CloseKey, so it is the store that has to know
    // that the handle is no longer open.
    EXPECT_EQ(Store().EnumKey(key, 0, 260, name), EINVAL) << "a closed handle";
    EXPECT_EQ(Store().CloseKey(key), EINVAL);
    EXPECT_EQ(Store().CloseKey(Root(kUser)), 0) << "roots need no closing";
}

TEST_F(RegistryStoreTest, AnIndexOutsideTheRootsNamesNoKey) {
    // The indexes just outside both ends of the range 0 to 3, and one far beyond it.
    for (const int32_t index : {-1, 4, 100}) {
        RegKey key{};
        EXPECT_EQ(Store().CreateKey(PredefinedKey(index), "A", key), EINVAL) << index;
        EXPECT_EQ(Store().OpenKey(PredefinedKey(index), "", RegAccess::Read, key), EINVAL);
        EXPECT_EQ(Store().DeleteKey(PredefinedKey(index), "A"), EINVAL);
    }
    EXPECT_EQ(RootIndex(PredefinedKey(3)), 3);
    // An empty handle is not taken for the root with index 0; RootIndex gives -1 for a handle that
    // is no root.
    EXPECT_EQ(RootIndex(RegKey{}), -1);
}

TEST_F(RegistryStoreTest, TheCurrentUserLivesInUserDbAndTheOtherRootsInMachineDb) {
    MakeKey(kUser, "Mine");
    EXPECT_TRUE(fs::exists(dir / "user.db"));
    EXPECT_FALSE(fs::exists(dir / "machine.db")) << "made on first use only";
    // The same name is made under three roots that share one file, so the file has to keep the
    // roots apart.
    for (const int32_t root : {kClassesRoot, kMachine, kUsers}) MakeKey(root, "Shared");
    EXPECT_TRUE(fs::exists(dir / "machine.db"));
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Mine"});
    for (const int32_t root : {kClassesRoot, kMachine, kUsers}) {
        EXPECT_EQ(Subkeys(root, ""), Names{"Shared"}) << "each root has keys of its own";
    }
}

TEST_F(RegistryStoreTest, ReadingAMissingFileFindsNothingAndMakesNothing) {
    RegKey key{};
    // Even the root itself is not found as long as its file is missing and only reading is asked
    // for.
    EXPECT_EQ(Store().OpenKey(Root(kMachine), "", RegAccess::Read, key), ENOENT);
    EXPECT_FALSE(fs::exists(dir / "machine.db"));
    // Asking for all access makes the file at once, although nothing has been written through the
    // handle yet.
    ASSERT_EQ(Store().OpenKey(Root(kMachine), "", RegAccess::All, key), 0);
    Store().CloseKey(key);
    EXPECT_TRUE(fs::exists(dir / "machine.db"));
}

TEST_F(RegistryStoreTest, FoldersOnTheWayAreMade) {
    const fs::path deep = dir / "a" / "b";
    SqliteRegistry store({(deep / "user.db").string(), (deep / "machine.db").string()});
    RegKey key{};
    ASSERT_EQ(store.CreateKey(Root(kUser), "K", key), 0);
    store.CloseKey(key);
    EXPECT_TRUE(fs::exists(deep / "user.db"));
    // The mask leaves the nine permission bits, which must be 0700: the folders made on the way
    // are open to their owner alone.
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RegistryStoreTest, AFileThatCannotBeMadeIsAnErrorOfTheCallsThatNeedIt) {
    fs::create_directory(dir / "file");
    std::ofstream(dir / "plain") << "x";
    // Both places are blocked: plain is a file where a folder is needed, which gives ENOTDIR, and
    // a folder stands where the machine database belongs, which gives EISDIR. Constructing the
    // store succeeds all the same; the error comes with the first call that needs the file.
    SqliteRegistry store({(dir / "plain" / "user.db").string(), (dir / "file").string()});
    RegKey key{};
    EXPECT_EQ(store.CreateKey(Root(kUser), "K", key), ENOTDIR);
    EXPECT_EQ(store.CreateKey(Root(kMachine), "K", key), EISDIR);
}

// The mode bits count even for root, for whom the kernel ignores them: a
// file marked read-only is one the user may only read.
TEST_F(RegistryStoreTest, AReadOnlyFileRefusesAllAccessAndChangesButCanBeRead) {
    // The values have to be written while the files can still be changed; the last check reads one
    // of them back.
    PutValue(kUser, "K", "v", REG_SZ, std::string("x\0", 2));
    PutValue(kMachine, "K", "v", REG_SZ, std::string("x\0", 2));
    MakeReadOnly();
    for (const int32_t root : {kUser, kMachine}) {
        RegKey key{};
        EXPECT_EQ(Store().OpenKey(Root(root), "K", RegAccess::All, key), EACCES) << root;
        EXPECT_EQ(Store().OpenKey(Root(root), "", RegAccess::All, key), EACCES) << root;
        // K exists, so nothing would have to be made, but CreateKey is refused on a read-only file
        // even then.
        EXPECT_EQ(Store().CreateKey(Root(root), "K", key), EACCES) << root;
        EXPECT_EQ(Store().DeleteKey(Root(root), "K"), EACCES) << root;
    }
    // The log and its index are kept, so that the file reads without a
    // writable folder, whoever the user is.
    EXPECT_EQ(ValueOf(kMachine, "K", "v")->data, std::string("x\0", 2));
}

TEST_F(RegistryStoreTest, ABatchChangesEverythingOrNothing) {
    MakeKey(kUser, "Keep");
    std::vector<RegChange> changes{
        {RegChange::Kind::CreateKey, kUser, "New\\Deep", {}, {}},
        {RegChange::Kind::SetValue, kUser, "New\\Deep", "v", {REG_DWORD, "abcd"}},
        {RegChange::Kind::CreateKey, kMachine, "Other", {}, {}},
        {RegChange::Kind::DeleteTree, kUser, "Keep", {}, {}},
        {RegChange::Kind::SetValue, kUser, "Missing", "v", {REG_SZ, ""}},
    };
    // The odd start value shows that the failing call really writes the index.
    size_t failed = 99;
    EXPECT_EQ(Store().ApplyChanges(changes, failed), ENOENT);
    // The index counts from 0, so 4 is the fifth change. It sets a value in a key that neither
    // exists nor is made by an earlier change, and SetValue does not make it.
    EXPECT_EQ(failed, 4u);
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Keep"});
    // The batch had changes for both files, so a failure in one has to undo the changes in the
    // other as well.
    EXPECT_EQ(Subkeys(kMachine, ""), Names{});

    // Without the failing entry the same batch goes through, which shows that the other four
    // changes were valid and were held back only by the last one.
    changes.pop_back();
    ASSERT_EQ(Store().ApplyChanges(changes, failed), 0);
    EXPECT_EQ(Subkeys(kUser, ""), Names{"New"});
    EXPECT_EQ(ValueOf(kUser, "new\\deep", "V")->data, "abcd");
    EXPECT_EQ(Subkeys(kMachine, ""), Names{"Other"});
}

// Both files keep a write-ahead log; a machine.db of an older Tarn, with a
// rollback journal, moves to one when it is next opened for writing.
TEST_F(RegistryStoreTest, TheFilesCarryTheirLayoutAndAWriteAheadLog) {
    MakeKey(kUser, "K");
    MakeKey(kMachine, "K");
    // The store has to let go of the files before they are opened directly: SQLite cannot take a
    // database out of write-ahead logging while another connection has it open.
    CloseStore();
    // Runs one statement on a connection of its own and returns the first column of the first row,
    // or an empty string if there is no row.
    auto text = [](const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        // Without the create flag a missing database is an error and is not quietly made by the
        // check itself.
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        std::string result;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into the result first.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    };
    for (const char* file : {"user.db", "machine.db"}) {
        EXPECT_EQ(text(dir / file, "PRAGMA application_id"),
                  std::to_string(kRegistryApplicationId));
        EXPECT_EQ(text(dir / file, "PRAGMA user_version"), std::to_string(kRegistrySchemaVersion));
        EXPECT_EQ(text(dir / file, "PRAGMA journal_mode"), "wal") << file;
    }

    ASSERT_EQ(text(dir / "machine.db", "PRAGMA journal_mode = DELETE"), "delete");
    Reopen();
    EXPECT_TRUE(KeyExists(kMachine, "K")) << "read as it was";
    // K was only looked up, while making L needs the file for writing, and that is what brings the
    // write-ahead log back.
    MakeKey(kMachine, "L");
    CloseStore();
    EXPECT_EQ(text(dir / "machine.db", "PRAGMA journal_mode"), "wal");
}

// The environment belongs to the whole test process, so changes go through Set, which notes the
// old value for the destructor to put back. Calling setenv directly in a test would leak into the
// tests after it.
class LocationsTest : public testing::Test {
  protected:
    ~LocationsTest() override {
        for (const auto& [name, value] : mSaved) {
            if (value.has_value()) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first change of a variable saves its old value. A test may set XDG_DATA_HOME to
        // /data and then to relative/path; saving again on the second call would restore /data
        // instead of what was there before the test.
        if (mSaved.count(name) == 0) {
            const char* old = getenv(name.c_str());
            // The value is copied, as the pointer from getenv may not outlive the next setenv. A
            // variable that was not set is kept as nullopt, so that it is unset again and not left
            // as an empty string.
            mSaved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value unsets the variable, which is not the same as setting it to an empty
        // string.
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> mSaved;
};

TEST_F(LocationsTest, TheRegistryFolderHoldsBothFiles) {
    Set("TARN_REGISTRY_DIR", "/srv/reg");
    const RegistryLocations locations = DefaultRegistryLocations();
    EXPECT_EQ(locations.userDatabase, "/srv/reg/user.db");
    EXPECT_EQ(locations.machineDatabase, "/srv/reg/machine.db");
}

TEST_F(LocationsTest, OtherwiseTheUsersDataFolderAndVarLib) {
    // An empty variable counts as not set, so the locations below come from the other variables.
    Set("TARN_REGISTRY_DIR", "");
    Set("HOME", "/home/ann");
    Set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DefaultRegistryLocations().userDatabase, "/data/tarn/user.db");
    EXPECT_EQ(DefaultRegistryLocations().machineDatabase, "/var/lib/tarn/machine.db");
    // A relative path is passed over and not resolved against the working directory: the result is
    // the same as with the variable unset, the .local/share folder below HOME.
    Set("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(DefaultRegistryLocations().userDatabase, "/home/ann/.local/share/tarn/user.db");
    Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultRegistryLocations().userDatabase, "/home/ann/.local/share/tarn/user.db");
}

}  // namespace
}  // namespace tarn::platform
