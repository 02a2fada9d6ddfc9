#include "platform/registry_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/last_error.h"
#include "platform/registry_schema.h"
#include "platform/registry_store.h"

namespace tarn::platform {

namespace {

// Beyond this many remembered keys the cache starts afresh.
constexpr size_t kMaxCachedKeys = 1 << 16;

// Makes the folder of `file` and the folders above it.
int MakeFolders(const std::string& file, mode_t mode) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0) return 0;
    const std::string folder = file.substr(0, slash);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (const int error = MakeFolders(folder, mode); error != 0) return error;
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return errno;
    return 0;
}

// The parent's id, in its 8 bytes, and the folded name.
std::string CacheName(int64_t parent, std::string_view folded) {
    std::string name(reinterpret_cast<const char*>(&parent), sizeof parent);
    name += folded;
    return name;
}

int64_t ReadPragma(SqliteDatabase& sql, const char* pragma, int& error) {
    SqliteStatement query = sql.Prepare(pragma);
    const bool found = query.Next();
    error = query.Error();
    if (!found && error == 0) error = kErrorDamagedDatabase;
    return found ? query.Int(0) : 0;
}

}  // namespace

RegistryDatabase::~RegistryDatabase() {
    if (mTurnFd >= 0) close(mTurnFd);
}

RegistryTurn::RegistryTurn(RegistryDatabase& db, bool exclusive) : mDb(db) {
    if (mDb.mTurnDepth++ != 0 || mDb.mTurnFd < 0 || (!exclusive && mDb.mFile.wal)) return;
    while (flock(mDb.mTurnFd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) return;
    }
    mLocked = true;
}

RegistryTurn::~RegistryTurn() {
    --mDb.mTurnDepth;
    if (mLocked) flock(mDb.mTurnFd, LOCK_UN);
}

int RegistryDatabase::Connect(bool create) {
    if (mSql != nullptr) return 0;
    struct stat info {};
    const bool exists = stat(mFile.path.c_str(), &info) == 0;
    if (!exists) {
        if (errno != ENOENT) return errno;
        if (!create) return ENOENT;
        if (const int error = MakeFolders(mFile.path, mFile.folderMode); error != 0) return error;
    } else if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : kErrorDamagedDatabase;
    }
    const bool writable =
        !exists || ((info.st_mode & 0222) != 0 && access(mFile.path.c_str(), W_OK) == 0);

    if (mTurnFd < 0) {
        const std::string turnFile = mFile.path + "-lock";
        mTurnFd = open(turnFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mFile.fileMode);
        if (mTurnFd < 0) mTurnFd = open(turnFile.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // SQLite would make the file with 0644; its journals and logs take the
    // file's modes.
    if (!exists) {
        const int fd = open(mFile.path.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mFile.fileMode);
        if (fd >= 0) close(fd);
    }
    RegistryTurn turn(*this, true);

    // A watch left by a connection that failed is closed while none is open.
    mWalHeader.Stop();
    if (const int error = SqliteDatabase::Open(mFile.path, !writable, mSql); error != 0) {
        return error;
    }
    mWritable = writable;
    const int error = PrepareConnection(create);
    if (error != 0) mSql.reset();
    return error;
}

int RegistryDatabase::PrepareConnection(bool create) {
    // One read transaction, so that the checks see one state of a file that
    // another process may be filling right now.
    bool empty = false;
    int error = mSql->Exec("BEGIN");
    if (error == 0) error = CheckLayout(*mSql, empty);
    mSql->Exec(error == 0 ? "COMMIT" : "ROLLBACK");
    if (error != 0) return error;
    if (empty) {
        if (!create || !mWritable) return ENOENT;
        if (const int error = CreateLayout(); error != 0) return error;
    }
    // NORMAL with a write-ahead log keeps every commit through a crash of the
    // process (only a power loss can take the last ones); a rollback journal
    // needs FULL for that.
    const char* synchronous =
        mFile.wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (const int error = mSql->Exec("PRAGMA foreign_keys = ON"); error != 0) return error;
    if (const int error = mSql->Exec(synchronous); error != 0) return error;
    // The connection has read the file, so a log's index exists.
    if (mFile.wal) mWalHeader.Watch(mFile.path);
    mSeenHeader.reset();
    mDataVersion = ReadPragma(*mSql, "PRAGMA data_version", error);
    return error;
}

// A file with no tables and no application id is empty: it is ours to fill.
int RegistryDatabase::CheckLayout(SqliteDatabase& sql, bool& empty) {
    int error = 0;
    const int64_t applicationId = ReadPragma(sql, "PRAGMA application_id", error);
    if (error != 0) return error;
    const int64_t version = ReadPragma(sql, "PRAGMA user_version", error);
    if (error != 0) return error;
    if (applicationId == kRegistryApplicationId) {
        empty = false;
        if (version != kRegistrySchemaVersion) return kErrorForeignDatabase;
        const int64_t tables = ReadPragma(
            sql, "SELECT count(*) FROM sqlite_schema WHERE name IN ('keys', 'key_values')", error);
        if (error != 0) return error;
        return tables == 2 ? 0 : kErrorDamagedDatabase;
    }
    if (applicationId != 0) return kErrorForeignDatabase;
    const int64_t tables = ReadPragma(sql, "SELECT count(*) FROM sqlite_schema", error);
    if (error != 0) return error;
    if (tables != 0) return kErrorForeignDatabase;
    empty = true;
    return 0;
}

int RegistryDatabase::CreateLayout() {
    SqliteDatabase& sql = *mSql;
    // The journal mode is kept in the file; it cannot change inside a
    // transaction.
    if (mFile.wal) {
        if (const int error = sql.Exec("PRAGMA journal_mode = WAL"); error != 0) return error;
    }
    RegistryWrite write(*this);
    if (write.Error() != 0) return write.Error();
    // Another process may have made the tables while this one waited.
    bool empty = false;
    if (const int error = CheckLayout(sql, empty); error != 0) return error;
    if (!empty) return 0;
    if (const int error = sql.Exec(kRegistrySchema); error != 0) return error;
    for (const int32_t root : mFile.roots) {
        const std::string name(RegistryRootName(root));
        const int error = sql.Query(
                                 "INSERT INTO keys (id, parent, name, folded) "
                                 "VALUES (?, NULL, ?, ?)",
                                 RootKeyId(root), name, name)
                              .Run();
        if (error != 0) return error;
    }
    return write.Commit();
}

int RegistryDatabase::Refresh() {
    // Read before the version, so that a commit in between shows next time.
    const std::optional<WalHeaderWatch::Header> header = mWalHeader.Read();
    if (header && header == mSeenHeader) return 0;
    int error = 0;
    const int64_t version = ReadPragma(*mSql, "PRAGMA data_version", error);
    if (error != 0) return error;
    mSeenHeader = header;
    if (version != mDataVersion) {
        mDataVersion = version;
        ForgetAll();
    }
    return 0;
}

void RegistryDatabase::ForgetAll() {
    mKeyIds.clear();
    ++mKeysGeneration;
    ++mValuesGeneration;
}

std::optional<int64_t> RegistryDatabase::CachedKey(int64_t parent, std::string_view folded) const {
    const auto found = mKeyIds.find(CacheName(parent, folded));
    if (found == mKeyIds.end()) return std::nullopt;
    return found->second;
}

void RegistryDatabase::RememberKey(int64_t parent, std::string_view folded, int64_t id) {
    if (mKeyIds.size() >= kMaxCachedKeys) mKeyIds.clear();
    mKeyIds.emplace(CacheName(parent, folded), id);
}

void RegistryDatabase::StartListing(int64_t parent) {
    mListedParent = parent;
    mListedGeneration = mKeysGeneration;
    mListedCount = 0;
}

void RegistryDatabase::AddListed(std::string_view folded, int64_t id, bool leaf) {
    if (mListedCount == mListed.size()) mListed.emplace_back();
    ListedKey& listed = mListed[mListedCount++];
    listed.folded.assign(folded);
    listed.id = id;
    listed.leaf = leaf;
}

const RegistryDatabase::ListedKey* RegistryDatabase::FindListed(int64_t parent,
                                                                std::string_view folded) {
    if (parent != mListedParent || mListedGeneration != mKeysGeneration) return nullptr;
    const auto end = mListed.begin() + static_cast<std::ptrdiff_t>(mListedCount);
    const auto found = std::lower_bound(
        mListed.begin(), end, folded,
        [](const ListedKey& listed, std::string_view name) { return listed.folded < name; });
    if (found == end || found->folded != folded) return nullptr;
    mWalkedInto = parent;
    return &*found;
}

}  // namespace tarn::platform
