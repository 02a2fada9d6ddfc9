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

// The side files SQLite and the turns use next to a file.
constexpr const char* kSideFiles[] = {"-lock", "-wal", "-shm", "-journal"};

// Why what lstat found cannot stand where a registry file or a side file
// belongs, or 0 for a regular file.
int NotARegularFile(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return 0;
    if (S_ISLNK(info.st_mode)) return ELOOP;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    return EOPNOTSUPP;
}

// Refuses a side file that is not a regular file before anything opens it:
// opening a device can act (a tape rewinds), and reading a FIFO blocks.
int CheckSideFiles(const std::string& path) {
    for (const char* suffix : kSideFiles) {
        struct stat info {};
        if (lstat((path + suffix).c_str(), &info) != 0) {
            if (errno == ENOENT) continue;
            return errno;
        }
        if (const int error = NotARegularFile(info); error != 0) return error;
    }
    return 0;
}

// `file` with the links of its folder resolved as far as the folders exist,
// so that a folder reached through a link (a home on another disk) works
// while nothing opened below it follows one.
int ResolvedPath(const std::string& file, std::string& resolved) {
    const size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    std::string rest = slash == std::string::npos ? "/" + file : file.substr(slash);
    for (;;) {
        if (char* real = realpath(folder.c_str(), nullptr); real != nullptr) {
            const std::string base(real);
            std::free(real);
            resolved = base == "/" ? rest : base + rest;
            return 0;
        }
        if (errno != ENOENT || folder == "/" || folder == ".") return errno;
        const size_t up = folder.rfind('/');
        rest = (up == std::string::npos ? "/" + folder : folder.substr(up)) + rest;
        folder = up == std::string::npos ? "." : folder.substr(0, up == 0 ? 1 : up);
    }
}

// Makes the folder of `file` and the folders above it.
int MakeFolders(const std::string& file, mode_t mode) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0) return 0;
    const std::string folder = file.substr(0, slash);
    struct stat info {};
    if (lstat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (const int error = MakeFolders(folder, mode); error != 0) return error;
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return errno;
    return 0;
}

// 0 when MakeFolders and the file's creation could succeed: the nearest
// folder that exists may be written.
int CouldMake(const std::string& file) {
    std::string folder = file;
    for (;;) {
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos) return 0;
        folder.resize(slash == 0 ? 1 : slash);
        struct stat info {};
        if (lstat(folder.c_str(), &info) != 0) {
            if (errno == ENOENT) continue;
            return errno;
        }
        if (!S_ISDIR(info.st_mode)) return ENOTDIR;
        return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
    }
}

// Whether the header names a write-ahead log (its read and write versions).
bool HasWalHeader(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char versions[2] = {};
    const bool read = pread(fd, versions, sizeof versions, 18) == sizeof versions;
    close(fd);
    return read && versions[0] == 2 && versions[1] == 2;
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
    if (mDb.mTurnDepth++ != 0 || mDb.mTurnFd < 0 || (!exclusive && mDb.mWal)) return;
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
    std::string path;
    if (const int error = ResolvedPath(mFile.path, path); error != 0) return error;
    struct stat info {};
    const bool exists = lstat(path.c_str(), &info) == 0;
    if (!exists) {
        if (errno != ENOENT) return errno;
        if (!create) return ENOENT;
    } else if (const int error = NotARegularFile(info); error != 0) {
        return error;
    }
    if (const int error = CheckSideFiles(path); error != 0) return error;
    // An empty file is filled as a new one.
    const bool filled = exists && info.st_size > 0;
    const int error =
        mPreview ? ConnectPreview(path, filled, create) : ConnectFile(path, exists, create);
    if (error != 0) Disconnect();
    return error;
}

int RegistryDatabase::ConnectFile(const std::string& path, bool exists, bool create) {
    if (!exists) {
        if (const int error = MakeFolders(path, mFile.folderMode); error != 0) return error;
    }
    struct stat info {};
    const bool writable =
        !exists || (stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0 &&
                    access(path.c_str(), W_OK) == 0);
    if (const int error = OpenTurnFile(path); error != 0) return error;
    // SQLite would make the file with 0644; its logs and journals take the
    // file's modes.
    if (!exists) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            mFile.fileMode);
        if (fd >= 0) close(fd);
    }
    RegistryTurn turn(*this, true);

    // A watch left by a connection that failed is closed while none is open.
    mWalHeader.Stop();
    const SqliteOpening opening = writable ? SqliteOpening::ReadWrite : SqliteOpening::ReadOnly;
    if (const int error = SqliteDatabase::Open(path, opening, mSql); error != 0) return error;
    mWritable = writable;
    return ReadOnlyFallback(path, PrepareConnection(path, create));
}

// SQLite's reader who may not write the log's index gives up (SQLITE_PROTOCOL)
// where a writer was killed after it began a new log and before its first
// commit there: the index and the log's header disagree. Then the log holds
// no commit that the file lacks, and the file is read as one that nothing
// changes, for as long as this connection lasts.
int RegistryDatabase::ReadOnlyFallback(const std::string& path, int error) {
    if (error != EPROTO || (mWritable && !mPreview)) return error;
    mSql.reset();
    mWalHeader.Stop();
    if (const int error = SqliteDatabase::Open(path, SqliteOpening::Immutable, mSql); error != 0) {
        return error;
    }
    return PrepareConnection({}, false);
}

int RegistryDatabase::ConnectPreview(const std::string& path, bool filled, bool create) {
    if (!filled) {
        if (!create) return ENOENT;
        // What a new file would hold, with the access its maker would have.
        if (const int error = CouldMake(path); error != 0) return error;
        if (const int error = SqliteDatabase::Open(path, SqliteOpening::Memory, mSql); error != 0) {
            return error;
        }
        mWritable = true;
        return PrepareConnection({}, create);
    }
    struct stat info {};
    mWritable = stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0 &&
                access(path.c_str(), W_OK) == 0;
    if (const int error = OpenTurnFile(path); error != 0) return error;
    // A reader of a write-ahead-log file makes the log and its index when
    // they are missing. Without a log (or with an empty one), the file
    // holds every commit; with one, its commits are read from it, through
    // the index that is there.
    struct stat log {};
    const SqliteOpening opening = !HasWalHeader(path) ? SqliteOpening::ReadOnly
                                  : lstat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0
                                      ? SqliteOpening::ReadOnlyKeepingSideFiles
                                      : SqliteOpening::Immutable;
    RegistryTurn turn(*this, false);
    mWalHeader.Stop();
    if (const int error = SqliteDatabase::Open(path, opening, mSql); error != 0) return error;
    if (opening == SqliteOpening::Immutable) return PrepareConnection({}, false);
    return ReadOnlyFallback(path, PrepareConnection(path, false));
}

// Best effort, but never through a link or onto something else than a file.
int RegistryDatabase::OpenTurnFile(const std::string& path) {
    if (mTurnFd >= 0) return 0;
    const std::string turnFile = path + "-lock";
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    if (!mPreview) mTurnFd = open(turnFile.c_str(), O_RDWR | O_CREAT | kFlags, mFile.fileMode);
    if (mTurnFd < 0) mTurnFd = open(turnFile.c_str(), O_RDONLY | kFlags);
    if (mTurnFd < 0) return errno == ELOOP ? ELOOP : 0;
    struct stat info {};
    if (fstat(mTurnFd, &info) == 0 && S_ISREG(info.st_mode)) return 0;
    close(mTurnFd);
    mTurnFd = -1;
    return EOPNOTSUPP;
}

void RegistryDatabase::Disconnect() {
    mSql.reset();
    mWalHeader.Stop();
    if (mTurnFd >= 0) close(mTurnFd);
    mTurnFd = -1;
    mWal = false;
    ForgetAll();
}

void RegistryDatabase::SetPreview(bool preview) {
    if (preview == mPreview) return;
    Disconnect();
    mPreview = preview;
}

// `path` names the file whose log's index may be watched; empty for one
// that changes nowhere else.
int RegistryDatabase::PrepareConnection(const std::string& path, bool create) {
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
    } else if (mWritable && !mPreview) {
        // A file of an older Tarn moves to the log; while another process
        // has it open it stays as it is, and this one takes turns as then.
        mSql->Exec("PRAGMA journal_mode = WAL");
    }
    {
        SqliteStatement mode = mSql->Prepare("PRAGMA journal_mode");
        mWal = mode.Next() && mode.Bytes(0) == "wal";
        if (mode.Error() != 0) return mode.Error();
    }
    // Either way a commit survives a crash of the process; NORMAL lets a
    // power loss take the last ones.
    const char* synchronous =
        mFile.syncFull ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if (const int error = mSql->Exec("PRAGMA foreign_keys = ON"); error != 0) return error;
    if (const int error = mSql->Exec(synchronous); error != 0) return error;
    // The kept log is emptied once its commits are in the file, so that no
    // commit of before stays in it to be read again over a file put back
    // from a copy.
    if (const int error = mSql->Exec("PRAGMA journal_size_limit = 0"); error != 0) return error;
    // The connection has read the file, so a log's index exists.
    if (mWal && !path.empty()) mWalHeader.Watch(path);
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
    // transaction. Readers who may not write the file read a log that stays
    // (see SqliteDatabase::Open), also after a writer was killed, where a
    // rollback journal would have to be rolled back first.
    if (const int error = sql.Exec("PRAGMA journal_mode = WAL"); error != 0) return error;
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
