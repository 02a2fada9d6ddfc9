/*
 * Keeps a tree of keys and their values in two SQLite files, one for the current user's root and
 * one for the other roots, and serves it through numeric handles. A call turns its handle into a
 * Key with Lookup, then walks down a path by parent id and folded name, from the caches where they
 * are current and else from the file. Refresh has to come before cached ids are used, and changes
 * run inside a RegistryWrite. Enumeration keeps its cursor in the Key, so a walk in index order
 * can read ahead. ApplyChanges carries out a list of changes across both files.
 */
#include "platform/sqlite_registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/last_error.h"
#include "platform/registry_database.h"
#include "platform/registry_path.h"
#include "platform/registry_schema.h"

namespace tarn::platform {

namespace {

// Handles of opened keys lie above the 32-bit range of the predefined ones
// and are never reused, so a closed handle stays invalid.
constexpr uint64_t kFirstOpenHandle = uint64_t{1} << 32;

// Keys are matched by folded name under their parent's id; the name as it was given is stored
// beside it and is what enumeration hands back.
constexpr const char* kFindKey = "SELECT id FROM keys WHERE parent = ? AND folded = ?";
constexpr const char* kInsertKey = "INSERT INTO keys (parent, name, folded) VALUES (?, ?, ?)";
constexpr const char* kHasSubkey = "SELECT 1 FROM keys WHERE parent = ? LIMIT 1";
constexpr const char* kDeleteKey = "DELETE FROM keys WHERE id = ?";
// The recursive part starts at the bound id and adds children level by level. With 9 under 7 and
// 12 under 9, deleting 7 gathers 7, 9 and 12, and all three go in one statement.
constexpr const char* kDeleteTree =
    "WITH RECURSIVE tree (id) AS (SELECT ? UNION ALL "
    "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
    "DELETE FROM keys WHERE id IN tree";
// A subkey comes with its id, so that a walk into it needs no query while
// nothing has changed; and, once a walk has gone into one of a key's
// subkeys, whether each has subkeys of its own (0 when it has none), so that
// a walk into one without finds that without a query too.
constexpr const char* kSubkeyAt =
    "SELECT name, folded, id, 1 FROM keys WHERE parent = ? ORDER BY folded LIMIT 1 OFFSET ?";
// How many entries a walk reads at a time.
constexpr int64_t kReadAhead = 256;
// Going on from the last folded name lets the index of the order do the work, where an OFFSET
// would step over all earlier entries again for each batch.
constexpr const char* kSubkeyAfter =
    "SELECT name, folded, id, 1 FROM keys WHERE parent = ? AND folded > ? ORDER BY folded "
    "LIMIT ?";
constexpr const char* kSubkeyAfterWithLeaves =
    "SELECT name, folded, id, EXISTS (SELECT 1 FROM keys AS sub WHERE sub.parent = keys.id) "
    "FROM keys WHERE parent = ? AND folded > ? ORDER BY folded LIMIT ?";
// Values are listed by row id, so setting an existing value again does not move it within a walk.
constexpr const char* kValueAt =
    "SELECT name, id FROM key_values WHERE key = ? ORDER BY id LIMIT 1 OFFSET ?";
constexpr const char* kValueAfter =
    "SELECT name, id FROM key_values WHERE key = ? AND id > ? ORDER BY id LIMIT ?";
constexpr const char* kQueryValue =
    "SELECT type, data FROM key_values WHERE key = ? AND folded = ?";
// On a conflict the row is updated in place: it keeps its id and the name it was first stored
// with, and only type and data change.
constexpr const char* kSetValue =
    "INSERT INTO key_values (key, name, folded, type, data) VALUES (?, ?, ?, ?, ?) "
    "ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data";
constexpr const char* kDeleteValue = "DELETE FROM key_values WHERE key = ? AND folded = ?";

// Sets the last error for a failing call.
int Result(int code) {
    // The end of an enumeration is an ordinary answer, so it is returned without touching the last
    // error; success leaves the last error alone too.
    if (code != 0 && code != kErrorNoMoreItems) SetLastError(code);
    return code;
}

// A HOME that is set and not empty wins, then the user's passwd entry, then the root folder.
// pw_dir points into the local buffer and is copied into the returned string before that goes.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

int SetValueRow(SqliteDatabase& sql, int64_t key, std::string_view name, const RegValue& value) {
    return sql
        .Query(kSetValue, key, name, FoldName(name), static_cast<int64_t>(value.type), value.data)
        .Run();
}

// Deleting a value that is not there succeeds in SQL, so the count of changed rows tells the two
// cases apart. It must be read before another statement changes rows on this connection.
int DeleteValueRow(SqliteDatabase& sql, int64_t key, std::string_view name, bool& deleted) {
    const int error = sql.Query(kDeleteValue, key, FoldName(name)).Run();
    deleted = error == 0 && sql.Changes() != 0;
    return error;
}

}  // namespace

// TARN_REGISTRY_DIR moves both files into one folder. Without it only the user's file depends on
// the environment: XDG_DATA_HOME=/data gives /data/tarn/user.db, while a relative value is passed
// over for .local/share in the home folder.
RegistryLocations DefaultRegistryLocations() {
    if (const char* dir = std::getenv("TARN_REGISTRY_DIR"); dir != nullptr && *dir != '\0') {
        const std::string folder(dir);
        return {folder + "/user.db", folder + "/machine.db"};
    }
    // XDG asks for an absolute path and to ignore any other.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string data = dataHome != nullptr && dataHome[0] == '/'
                                 ? std::string(dataHome)
                                 : HomeFolder() + "/.local/share";
    return {data + "/tarn/user.db", "/var/lib/tarn/machine.db"};
}

// The root indexes listed for each file must agree with DatabaseOf, which sends kCurrentUserRoot
// to the user's file and the rest to the machine's. The user's modes shut out other users; the
// machine's let them read.
SqliteRegistry::SqliteRegistry(const RegistryLocations& locations)
    : mUser(std::make_unique<RegistryDatabase>(
          RegistryFile{locations.userDatabase, {kCurrentUserRoot}, false, 0700, 0600})),
      mMachine(std::make_unique<RegistryDatabase>(
          RegistryFile{locations.machineDatabase, {0, 2, 3}, true, 0755, 0644})),
      mNextHandle(kFirstOpenHandle) {}

SqliteRegistry::~SqliteRegistry() = default;

void SqliteRegistry::SetPreview(bool preview) {
    if (preview == mPreview) return;
    // Handles given out before the switch fail with EINVAL from here on, since their numbers do
    // not come back. The predefined keys are filled in again by the next Lookup. A call that
    // changes nothing returns above and keeps every handle.
    mPreview = preview;
    // The keys were opened through connections of the other kind.
    mKeys.clear();
    mRoots = {};
    mUser->SetPreview(preview);
    mMachine->SetPreview(preview);
}

// The root must be a valid index: a negative one would land on the machine's file, so callers
// check it first.
RegistryDatabase& SqliteRegistry::DatabaseOf(int32_t root) {
    return root == kCurrentUserRoot ? *mUser : *mMachine;
}

// The key behind a handle. A predefined one connects its file first,
// creating it when the call is to change something.
int SqliteRegistry::Lookup(RegKey handle, bool forChange, Key*& key) {
    const int32_t root = RootIndex(handle);
    if (root < 0) {
        const auto found = mKeys.find(static_cast<uint64_t>(handle));
        if (found == mKeys.end()) return EINVAL;
        // This points at the stored Key, not at a copy, so the cursors that Enumerate moves are
        // still there at the next call. It must not be used after the key is closed or the preview
        // is switched.
        key = &found->second;
        return 0;
    }
    RegistryDatabase& db = DatabaseOf(root);
    if (const int error = db.Connect(forChange); error != 0) return error;
    Key& rootKey = mRoots[static_cast<size_t>(root)];
    // Filled in at the first use only, so that a predefined key keeps its cursors from one call to
    // the next.
    if (rootKey.db == nullptr) {
        rootKey.root = root;
        rootKey.db = &db;
        rootKey.id = RootKeyId(root);
    }
    // Taken anew each time, because a file first connected for reading may since have been
    // connected for a change.
    rootKey.allAccess = db.Writable();
    key = &rootKey;
    return 0;
}

// Walks down from `base` one level at a time; each level is remembered by
// its parent's id and its own name, so what is cached grows with the number
// of keys, not with the lengths of their paths.
int SqliteRegistry::FindKey(const Key& base, const std::vector<std::string_view>& names,
                            int64_t& id) {
    RegistryDatabase& db = *base.db;
    // No names at all give the base itself. For two names below key 5, the first is sought under 5
    // and, if that gives 8, the second under 8. The id is the wanted key only when 0 is returned;
    // on ENOENT it is the deepest level found.
    id = base.id;
    for (const std::string_view name : names) {
        const std::string folded = FoldName(name);
        if (const auto cached = db.CachedKey(id, folded)) {
            id = *cached;
            continue;
        }
        SqliteStatement query = db.Sql().Query(kFindKey, id, folded);
        // Next returns false both for a failure and for no row; only the second means that the key
        // does not exist.
        if (!query.Next()) return query.Error() != 0 ? query.Error() : ENOENT;
        const int64_t child = query.Int(0);
        db.RememberKey(id, folded, child);
        id = child;
    }
    return 0;
}

// FindKey from what is cached and listed alone; false when a level is
// neither. `leaf` when the key was listed as having no subkeys.
bool SqliteRegistry::FindCachedKey(const Key& base, const std::vector<std::string_view>& names,
                                   int64_t& id, bool& leaf) {
    RegistryDatabase& db = *base.db;
    id = base.id;
    leaf = false;
    for (const std::string_view name : names) {
        const std::string folded = FoldName(name);
        // The listing is asked before the cache because it alone knows whether the key has
        // subkeys.
        if (const RegistryDatabase::ListedKey* listed = db.FindListed(id, folded)) {
            id = listed->id;
            leaf = listed->leaf;
            continue;
        }
        // Only the last level decides: a flag left over from a level above must not describe a key
        // found in the cache.
        leaf = false;
        const auto cached = db.CachedKey(id, folded);
        if (!cached) return false;
        id = *cached;
    }
    return true;
}

// FindKey that inserts the missing levels; inside a transaction.
int SqliteRegistry::MakeKey(const Key& base, const std::vector<std::string_view>& names,
                            int64_t& id) {
    // Levels that exist are used as they are, so a path that another process has made in part, or
    // whole, is completed rather than refused.
    RegistryDatabase& db = *base.db;
    id = base.id;
    for (const std::string_view name : names) {
        const std::string folded = FoldName(name);
        if (const auto cached = db.CachedKey(id, folded)) {
            id = *cached;
            continue;
        }
        int64_t child = 0;
        SqliteStatement query = db.Sql().Query(kFindKey, id, folded);
        if (query.Next()) {
            child = query.Int(0);
        } else {
            if (query.Error() != 0) return query.Error();
            const int error = db.Sql().Query(kInsertKey, id, name, folded).Run();
            if (error != 0) return error;
            // The id has to be read before the next insert on this connection, which would replace
            // it.
            child = db.Sql().LastInsertId();
            db.KeysAdded();
        }
        // Remembered before the commit, so a caller whose transaction fails must call ForgetAll,
        // or later lookups would find ids of rows that were never stored.
        db.RememberKey(id, folded, child);
        id = child;
    }
    return 0;
}

// Only the place and the connection come from the base. Its cursors are not copied, so a walk
// through the new handle starts afresh. The access is the caller's choice and may differ from the
// base's.
RegKey SqliteRegistry::NewHandle(const Key& base, int64_t id, bool allAccess) {
    Key key;
    key.root = base.root;
    key.db = base.db;
    key.id = id;
    key.allAccess = allAccess;
    const uint64_t handle = mNextHandle++;
    mKeys.emplace(handle, std::move(key));
    return RegKey{handle};
}

int SqliteRegistry::CreateKey(RegKey parent, std::string_view path, RegKey& key) {
    // Refused before Lookup, which with forChange set would connect the file for a change.
    if (mPreview) return Result(EROFS);
    Key* base = nullptr;
    if (const int error = Lookup(parent, true, base); error != 0) return Result(error);
    if (!base->db->Writable()) return Result(EACCES);
    std::vector<std::string_view> names;
    if (!SplitKeyPath(path, names)) return Result(EINVAL);
    RegistryDatabase& db = *base->db;
    RegistryTurn turn(db, true);
    if (const int error = db.Refresh(); error != 0) return Result(error);

    int64_t id = 0;
    // Looked for first without a RegistryWrite, so that creating a key that already exists does
    // not begin a write.
    const int found = FindKey(*base, names, id);
    if (found == ENOENT) {
        RegistryWrite write(db);
        int error = write.Error();
        // Another process may have made the key since the search above, so the caches are
        // refreshed inside the write and MakeKey looks again at each level before inserting it.
        if (error == 0) error = db.Refresh();
        if (error == 0) error = MakeKey(*base, names, id);
        if (error == 0) error = write.Commit();
        if (error != 0) {
            db.ForgetAll();
            return Result(error);
        }
    } else if (found != 0) {
        return Result(found);
    }
    key = NewHandle(*base, id, true);
    return 0;
}

int SqliteRegistry::OpenKey(RegKey parent, std::string_view path, RegAccess access, RegKey& key) {
    const bool allAccess = access == RegAccess::All;
    Key* base = nullptr;
    // Asking for read access connects the file for reading only, so a plain open does not create a
    // file.
    if (const int error = Lookup(parent, allAccess, base); error != 0) return Result(error);
    if (allAccess && !base->db->Writable()) return Result(EACCES);
    std::vector<std::string_view> names;
    if (!SplitKeyPath(path, names)) return Result(EINVAL);
    RegistryTurn turn(*base->db, false);
    int64_t id = 0;
    bool leaf = false;
    // Nothing to read while no other connection has changed the file.
    if (base->db->Refresh() == 0 && FindCachedKey(*base, names, id, leaf)) {
        key = NewHandle(*base, id, allAccess);
        // Stamped with the current generation, this lets Enumerate answer that there are no
        // subkeys without a query, for as long as the generation stays the same.
        if (leaf) mKeys.at(static_cast<uint64_t>(key)).leafGeneration = base->db->KeysGeneration();
        return 0;
    }
    SqliteReadTransaction read(base->db->Sql());
    // Refreshed again inside the transaction, so that the cached ids and the queries of FindKey go
    // by one state of the file.
    if (const int error = base->db->Refresh(); error != 0) return Result(error);
    if (const int error = FindKey(*base, names, id); error != 0) return Result(error);
    key = NewHandle(*base, id, allAccess);
    return 0;
}

// Closing a predefined key does nothing and succeeds. Closing an opened one drops its cursors with
// it, and closing it twice gives EINVAL.
int SqliteRegistry::CloseKey(RegKey key) {
    if (RootIndex(key) >= 0) return 0;
    return Result(mKeys.erase(static_cast<uint64_t>(key)) != 0 ? 0 : EINVAL);
}

int SqliteRegistry::DeleteKey(RegKey parent, std::string_view path) {
    if (mPreview) return Result(EROFS);
    Key* base = nullptr;
    if (const int error = Lookup(parent, true, base); error != 0) return Result(error);
    if (!base->db->Writable()) return Result(EACCES);
    std::vector<std::string_view> names;
    if (!SplitKeyPath(path, names)) return Result(EINVAL);

    RegistryDatabase& db = *base->db;
    // The search, the check for subkeys and the delete share one write, so no other process can
    // add a subkey between the check and the delete.
    RegistryWrite write(db);
    if (write.Error() != 0) return Result(write.Error());
    if (const int error = db.Refresh(); error != 0) return Result(error);
    int64_t id = 0;
    if (const int error = FindKey(*base, names, id); error != 0) return Result(error);
    // An empty path names the parent itself, which may be a root; roots have to stay.
    if (id == RootKeyId(base->root)) return Result(EPERM);
    SqliteStatement subkey = db.Sql().Query(kHasSubkey, id);
    if (subkey.Next()) return Result(ENOTEMPTY);
    if (subkey.Error() != 0) return Result(subkey.Error());
    int error = db.Sql().Query(kDeleteKey, id).Run();
    if (error == 0) error = write.Commit();
    // Done whether or not the commit succeeded, as the cache may still lead to the deleted id.
    db.ForgetAll();
    return Result(error);
}

// Subkeys go by their folded names, values by their rows: a cursor holds the
// last one of the kind it walks.
const SqliteRegistry::EntryList SqliteRegistry::kSubkeyList{&Key::subkeys,
                                                            &RegistryDatabase::KeysGeneration,
                                                            kSubkeyAt,
                                                            kSubkeyAfter,
                                                            kSubkeyAfterWithLeaves,
                                                            true};
// Values have no leaves to ask about, so both follow-on queries are the same. The false makes the
// cursor go on by row id instead of folded name.
const SqliteRegistry::EntryList SqliteRegistry::kValueList{
    &Key::values, &RegistryDatabase::ValuesGeneration, kValueAt, kValueAfter, kValueAfter, false};

// Keys and values share Enumerate but have a cursor each, so walks over both on one handle can
// alternate without disturbing each other.
int SqliteRegistry::EnumKey(RegKey handle, uint64_t index, uint64_t nameBuffer, std::string& name) {
    return Enumerate(handle, index, nameBuffer, name, kSubkeyList);
}

int SqliteRegistry::EnumValue(RegKey handle, uint64_t index, uint64_t nameBuffer,
                              std::string& name) {
    return Enumerate(handle, index, nameBuffer, name, kValueList);
}

int SqliteRegistry::HandOut(Cursor& cursor, Entry entry, uint64_t index, uint64_t nameBuffer,
                            std::string& name) {
    // The cursor moves even when the name does not fit, so a caller may skip that entry and go on
    // with the next index. Asking for the same index again no longer follows the cursor and is
    // read by position.
    cursor.index = index;
    cursor.last = std::move(entry);
    // The name has to be shorter than the buffer: 5 bytes fit a buffer of 6 but not one of 5.
    if (cursor.last.name.size() >= nameBuffer) return Result(ENAMETOOLONG);
    name = cursor.last.name;
    return 0;
}

// An entry comes from those read ahead, from a query that goes on after the last one, or from a
// query by position. Index 0 reads one row by position; index 1 follows it and reads up to 256
// rows, which serve indexes 1 to 256; index 257 queries again. Out-of-order calls work too, at the
// price of a query each.
int SqliteRegistry::Enumerate(RegKey handle, uint64_t index, uint64_t nameBuffer, std::string& name,
                              const EntryList& list) {
    Key* key = nullptr;
    if (const int error = Lookup(handle, false, key); error != 0) return Result(error);
    RegistryDatabase& db = *key->db;
    RegistryTurn turn(db, false);
    Cursor& cursor = key->*list.cursor;
    const auto follows = [&] {
        return cursor.valid && cursor.generation == (db.*list.generation)() &&
               index == cursor.index + 1;
    };
    // The next entry read ahead, when no change since has made it stale.
    if (follows() && cursor.next < cursor.ahead.size()) {
        if (const int error = db.Refresh(); error != 0) return Result(error);
        // Tested again because Refresh may have found a change and moved the generation, which
        // makes the entries read ahead stale.
        if (follows())
            return HandOut(cursor, std::move(cursor.ahead[cursor.next++]), index, nameBuffer, name);
    }
    // A key read as having no subkeys, and nothing changed since.
    const auto knownLeaf = [&] {
        return list.byName && key->leafGeneration == db.KeysGeneration();
    };
    if (knownLeaf()) {
        if (const int error = db.Refresh(); error != 0) return Result(error);
        if (knownLeaf()) {
            // The walk has ended, so a later index must not be taken as following an entry handed
            // out before.
            cursor.valid = false;
            cursor.ahead.clear();
            return kErrorNoMoreItems;
        }
    }
    SqliteReadTransaction read(db.Sql());
    if (const int error = db.Refresh(); error != 0) return Result(error);
    // Such an index would turn negative in the cast below, and SQLite treats a negative OFFSET as
    // 0, which would give the first entry instead of the end.
    if (index > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return kErrorNoMoreItems;
    }
    // Decided only after the refresh inside the transaction. If something changed, the walk falls
    // back to counting by position.
    const bool after = follows();
    // Once set, this stays set for the cursor: the costlier query that also looks for leaves is
    // used only for walks that go into subkeys.
    if (db.WalkedInto(key->id)) cursor.walkedInto = true;
    const char* const afterQuery = cursor.walkedInto ? list.afterWalkedInto : list.after;
    SqliteStatement query =
        !after        ? db.Sql().Query(list.at, key->id, static_cast<int64_t>(index))
        : list.byName ? db.Sql().Query(afterQuery, key->id, cursor.last.folded, kReadAhead)
                      : db.Sql().Query(afterQuery, key->id, cursor.last.id, kReadAhead);
    cursor.ahead.clear();
    cursor.next = 0;
    if (list.byName) db.StartListing(key->id);
    while (query.Next()) {
        if (!list.byName) {
            cursor.ahead.push_back(Entry{query.Bytes(0), {}, query.Int(1)});
            continue;
        }
        const Entry& entry = cursor.ahead.emplace_back(Entry{query.Bytes(0), query.Bytes(1), 0});
        // Only the query with leaves can give 0 here. The others select a constant 1, which leaves
        // the key not known as a leaf rather than known to have subkeys.
        db.AddListed(entry.folded, query.Int(2), query.Int(3) == 0);
    }
    // A failure partway drops the rows already read, so that a cut-short batch is not taken for a
    // whole one.
    if (query.Error() != 0 || cursor.ahead.empty()) {
        cursor.valid = false;
        cursor.ahead.clear();
        return Result(query.Error() != 0 ? query.Error() : kErrorNoMoreItems);
    }
    cursor.valid = true;
    cursor.generation = (db.*list.generation)();
    // The first entry is handed out right now, so the next call takes the second.
    cursor.next = 1;
    return HandOut(cursor, std::move(cursor.ahead.front()), index, nameBuffer, name);
}

int SqliteRegistry::QueryValue(RegKey handle, std::string_view name, uint64_t dataBuffer,
                               RegValue& value) {
    Key* key = nullptr;
    if (const int error = Lookup(handle, false, key); error != 0) return Result(error);
    RegistryTurn turn(*key->db, false);
    // One statement by the key's id reads the file directly and uses no cached ids, so no Refresh
    // is needed.
    SqliteStatement query = key->db->Sql().Query(kQueryValue, key->id, FoldName(name));
    if (!query.Next()) return Result(query.Error() != 0 ? query.Error() : ENOENT);
    value.type = static_cast<uint32_t>(query.Int(0));
    value.data = query.Bytes(1);
    // Data may fill the buffer exactly, unlike a name: 8 bytes fit a buffer of 8. On overflow the
    // data is cleared, but the type stays set.
    if (value.data.size() > dataBuffer) {
        value.data.clear();
        return Result(EOVERFLOW);
    }
    return 0;
}

int SqliteRegistry::SetValue(RegKey handle, std::string_view name, const RegValue& value) {
    if (mPreview) return Result(EROFS);
    Key* key = nullptr;
    if (const int error = Lookup(handle, true, key); error != 0) return Result(error);
    // For an opened key this is the access it was opened with; for a predefined one it is whether
    // its file can be written.
    if (!key->allAccess) return Result(EACCES);
    SqliteDatabase& sql = key->db->Sql();
    RegistryWrite write(*key->db);
    int error = write.Error();
    // An existing value keeps its row id and name, so entries that a cursor has read ahead stay
    // right and no ValuesChanged is needed.
    if (error == 0) error = SetValueRow(sql, key->id, name, value);
    if (error == 0) error = write.Commit();
    return Result(error);
}

int SqliteRegistry::DeleteValue(RegKey handle, std::string_view name) {
    if (mPreview) return Result(EROFS);
    Key* key = nullptr;
    if (const int error = Lookup(handle, true, key); error != 0) return Result(error);
    if (!key->allAccess) return Result(EACCES);
    SqliteDatabase& sql = key->db->Sql();
    RegistryWrite write(*key->db);
    int error = write.Error();
    bool deleted = false;
    if (error == 0) error = DeleteValueRow(sql, key->id, name, deleted);
    // A value that was not there is an error here, and the write is left uncommitted.
    if (error == 0 && !deleted) error = ENOENT;
    if (error == 0) error = write.Commit();
    // A cursor may still hold the deleted value among the entries it read ahead.
    if (error == 0) key->db->ValuesChanged();
    return Result(error);
}

// Runs inside the transactions that ApplyChanges has begun, and returns plain codes, since
// ApplyChanges sets the last error once for the whole list.
int SqliteRegistry::ApplyOne(const RegChange& change) {
    Key* base = nullptr;
    if (const int error = Lookup(PredefinedKey(change.root), true, base); error != 0) {
        return error;
    }
    std::vector<std::string_view> names;
    if (!SplitKeyPath(change.path, names)) return EINVAL;
    SqliteDatabase& sql = base->db->Sql();
    int64_t id = 0;
    if (change.kind == RegChange::Kind::CreateKey) return MakeKey(*base, names, id);

    const int found = FindKey(*base, names, id);
    // Deleting from a key that does not exist is already done and counts as success. Setting a
    // value there fails with ENOENT: the key has to exist or be created by an earlier change in
    // the list.
    if (found == ENOENT && change.kind != RegChange::Kind::SetValue) return 0;
    if (found != 0) return found;
    bool deleted = false;
    switch (change.kind) {
        case RegChange::Kind::DeleteTree:
            if (id == RootKeyId(base->root)) return EPERM;
            // The ids of the deleted keys must not be found again.
            base->db->ForgetAll();
            return sql.Query(kDeleteTree, id).Run();
        case RegChange::Kind::SetValue:
            return SetValueRow(sql, id, change.name, change.value);
        case RegChange::Kind::DeleteValue:
            // Whether a row was deleted is not looked at, so a missing value is no error here,
            // unlike in DeleteValue.
            return DeleteValueRow(sql, id, change.name, deleted);
        case RegChange::Kind::CreateKey:
            break;
    }
    return 0;
}

int SqliteRegistry::ApplyChanges(std::span<const RegChange> changes, size_t& failed) {
    if (mPreview) {
        failed = 0;
        return Result(EROFS);
    }
    // Both files are locked in the same order by every process, so that two
    // imports wait for each other instead of locking each other out.
    for (size_t i = 0; i < changes.size(); ++i) {
        // Every root is checked before any file is connected, so a bad one late in the list stops
        // the call before anything is begun.
        if (RootIndex(PredefinedKey(changes[i].root)) < 0) {
            failed = i;
            return Result(EINVAL);
        }
    }
    // Each file the changes reach, with its first change, which a failure of
    // the file as a whole is blamed on.
    struct File {
        RegistryDatabase* db;
        size_t firstChange;
    };
    std::vector<File> files;
    for (RegistryDatabase* db : {mUser.get(), mMachine.get()}) {
        for (size_t i = 0; i < changes.size(); ++i) {
            // Only the first change for each file matters here. A file that no change reaches is
            // neither connected nor locked.
            if (&DatabaseOf(changes[i].root) != db) continue;
            int error = db->Connect(true);
            if (error == 0 && !db->Writable()) error = EACCES;
            if (error != 0) {
                failed = i;
                return Result(error);
            }
            files.push_back({db, i});
            break;
        }
    }
    std::vector<std::unique_ptr<RegistryWrite>> transactions;
    int error = 0;
    for (const File& file : files) {
        // All transactions are held open together, transactions[i] belonging to files[i], so a
        // change that fails in one file can still leave both as they were.
        transactions.push_back(std::make_unique<RegistryWrite>(*file.db));
        error = transactions.back()->Error();
        if (error == 0) error = file.db->Refresh();
        if (error != 0) {
            failed = file.firstChange;
            break;
        }
    }
    // The first failing change ends the loop, and the error then keeps the commit loop from
    // running at all.
    for (size_t i = 0; error == 0 && i < changes.size(); ++i) {
        error = ApplyOne(changes[i]);
        if (error != 0) failed = i;
    }
    // The machine's file commits first: a failed commit there still leaves
    // both unchanged, and the user's write-ahead log commits without waiting
    // for the disk, so a crash between the two (which SQLite cannot make
    // one) has the shortest window, and leaves only HKEY_CURRENT_USER's part
    // undone.
    for (size_t i = transactions.size(); error == 0 && i-- > 0;) {
        // The index counts down: with both files it is 1, the machine's, and then 0, the user's.
        // An error stops it before the next commit.
        error = transactions[i]->Commit();
        if (error != 0) failed = files[i].firstChange;
    }
    // Whatever was not committed ends here, before the caches are emptied. They are emptied after
    // a failure too, since MakeKey may have remembered ids of keys that were not kept.
    transactions.clear();
    for (const File& file : files) file.db->ForgetAll();
    return Result(error);
}

}  // namespace tarn::platform
