// One file of the registry store: its connection, opened on first use, and
// what the store remembers of it between calls.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sqlite_database.h"
#include "platform/wal_header_watch.h"

namespace tarn::platform {

struct RegistryFile {
    std::string path;
    std::vector<int32_t> roots;  // the roots whose keys it holds
    bool syncFull;               // each commit waits for the disk
    mode_t folderMode;           // for the folders it creates
    mode_t fileMode;             // for it and its side files, less the umask
};

class RegistryDatabase {
  public:
    explicit RegistryDatabase(RegistryFile file) : mFile(std::move(file)) {}
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    // 0 once connected. A missing file (or an empty one) is made, with its
    // folders and tables, only when `create`; otherwise ENOENT. A link, a
    // FIFO, a device or a socket in the place of the file or of a side file
    // is refused (ELOOP, EOPNOTSUPP), and no link is followed to it.
    int Connect(bool create);
    // In a preview nothing is made, not even a side file: a missing file
    // reads as a new one would, with all access where it could be made,
    // and an existing one is read as it is. Changing it disconnects.
    void SetPreview(bool preview);
    // Whether changes are allowed: the file has a write bit and the user may
    // write it. Root is not exempt, so a file marked read-only stays so.
    bool Writable() const { return mWritable; }
    SqliteDatabase& Sql() { return *mSql; }

    // Forgets what is cached when another connection changed the file since
    // the last call.
    int Refresh();

    // Generations: a cursor over subkeys or values stays valid while its
    // generation does.
    uint64_t KeysGeneration() const { return mKeysGeneration; }
    uint64_t ValuesGeneration() const { return mValuesGeneration; }
    void ValuesChanged() { ++mValuesGeneration; }
    void KeysAdded() { ++mKeysGeneration; }
    // Keys were deleted, or changes rolled back: nothing cached holds.
    void ForgetAll();

    // Key ids by their parent's id and their folded name.
    std::optional<int64_t> CachedKey(int64_t parent, std::string_view folded) const;
    void RememberKey(int64_t parent, std::string_view folded, int64_t id);
    // The subkeys of one key as its last enumeration read them, in the
    // order of their folded names, each with whether it has subkeys of its
    // own; they hold while the keys' generation does.
    struct ListedKey {
        std::string folded;
        int64_t id = 0;
        bool leaf = false;
    };
    void StartListing(int64_t parent);
    void AddListed(std::string_view folded, int64_t id, bool leaf);
    // A key found in the listing marks its parent as walked into.
    const ListedKey* FindListed(int64_t parent, std::string_view folded);
    bool WalkedInto(int64_t parent) const { return mWalkedInto == parent; }

  private:
    int ConnectFile(const std::string& path, bool exists, bool create);
    int ConnectPreview(const std::string& path, bool filled, bool create);
    int ReadOnlyFallback(const std::string& path, int error);
    int OpenTurnFile(const std::string& path);
    void Disconnect();
    int PrepareConnection(const std::string& path, bool create);
    int CheckLayout(SqliteDatabase& sql, bool& empty);
    int CreateLayout();

    RegistryFile mFile;
    // Before the connection, so that it is closed after the connection is.
    WalHeaderWatch mWalHeader;
    std::unique_ptr<SqliteDatabase> mSql;
    bool mWritable = false;
    bool mPreview = false;
    // Write-ahead log, else a rollback journal (a file of an older Tarn
    // that only a reader has opened since).
    bool mWal = false;
    int64_t mDataVersion = 0;
    // The log's header when mDataVersion was read: while it stays, no
    // commit has been made since.
    std::optional<WalHeaderWatch::Header> mSeenHeader;
    uint64_t mKeysGeneration = 0;
    uint64_t mValuesGeneration = 0;
    std::unordered_map<std::string, int64_t> mKeyIds;
    int64_t mListedParent = 0;
    uint64_t mListedGeneration = 0;
    std::vector<ListedKey> mListed;  // its strings kept for the next listing
    size_t mListedCount = 0;
    int64_t mWalkedInto = 0;
    friend class RegistryTurn;
    int mTurnFd = -1;
    int mTurnDepth = 0;
};

// The processes using a file take turns, through a blocking flock of a side
// file ("-lock"): exclusive for a change of either file, shared for reading
// the one with a rollback journal, whose readers and writers block each
// other (a write-ahead log lets readers read during a change). SQLite's busy
// handler only polls, so without turns a process working in a loop could
// keep another out for longer than the busy timeout. A turn is held for
// one call of the store; nested turns are the outer one. Best effort: where
// the side file cannot be opened, SQLite's own locking still keeps the file
// whole.
class RegistryTurn {
  public:
    RegistryTurn(RegistryDatabase& db, bool exclusive);
    ~RegistryTurn();
    RegistryTurn(const RegistryTurn&) = delete;
    RegistryTurn& operator=(const RegistryTurn&) = delete;

  private:
    RegistryDatabase& mDb;
    bool mLocked = false;
};

// A change of a registry file: an exclusive turn, then BEGIN IMMEDIATE;
// rolled back unless committed, and the turn given up after that.
class RegistryWrite {
  public:
    explicit RegistryWrite(RegistryDatabase& db) : mTurn(db, true), mTransaction(db.Sql()) {}
    int Error() const { return mTransaction.Error(); }
    int Commit() { return mTransaction.Commit(); }

  private:
    RegistryTurn mTurn;
    SqliteTransaction mTransaction;
};

}  // namespace tarn::platform
