/*
 * Runs SQL on one SQLite connection and turns SQLite's results into errno-style codes. Prepare
 * lends out a cached statement or compiles one; the SqliteStatement around it binds by position,
 * steps, reads columns and gives the statement back when it ends. Its first error sticks, so a
 * chain of binds and steps can be checked once at the end. Statements refer to the connection and
 * its cache, so they must end before it does. The transaction types run their SQL through the same
 * cache and end what they began.
 */
#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/last_error.h"

namespace tarn::platform {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_FOREIGNKEY is 787, and
// 787 & 0xff is 19, SQLITE_CONSTRAINT. The switch goes by that byte; a case that needs the finer
// reason compares the whole result.
int ErrorFromSqlite(sqlite3* db, int result) {
    switch (result & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return 0;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return EBUSY;
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_READONLY:
            return EACCES;
        case SQLITE_NOMEM:
            return ENOMEM;
        case SQLITE_FULL:
            return ENOSPC;
        case SQLITE_TOOBIG:
            return EOVERFLOW;
        case SQLITE_PROTOCOL:
            return EPROTO;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return kErrorDamagedDatabase;
        case SQLITE_CONSTRAINT:
            // A key that went away while a handle held it.
            return result == SQLITE_CONSTRAINT_FOREIGNKEY ? ENOENT : EINVAL;
        case SQLITE_CANTOPEN:
            // A link in the path, refused as O_NOFOLLOW refuses one.
            if (result == SQLITE_CANTOPEN_SYMLINK) return ELOOP;
            [[fallthrough]];
        case SQLITE_IOERR: {
            const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
            return system != 0 ? system : EIO;
        }
        default:
            return EIO;
    }
}

// A file URI naming `path`, with every byte that URIs reserve escaped.
std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || std::strchr("/._-~", c) != nullptr) {
            uri += c;
        } else {
            // Two hex digits, high half first: a space, 0x20, becomes %20. A '?' in the path
            // becomes %3F, so it cannot start the query early.
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + '?' + query;
}

}  // namespace

// A moved-from object holds no statement, so each is given back once. A copy outside the cache is
// finalized; a cached one is reset and loses its bound bytes before the flag lets Prepare lend it
// again.
SqliteStatement::~SqliteStatement() {
    if (mStmt == nullptr) return;
    if (mInUse == nullptr) {
        sqlite3_finalize(mStmt);
        return;
    }
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
    *mInUse = false;
}

SqliteStatement& SqliteStatement::Bind(int64_t value) {
    if (mStmt != nullptr && mError == 0) {
        mError = mDb.ErrorOf(sqlite3_bind_int64(mStmt, mNextParameter, value));
    }
    ++mNextParameter;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::string_view bytes) {
    if (mStmt != nullptr && mError == 0) {
        // An empty name is still a blob, never NULL.
        static const char kEmpty = 0;
        const char* data = bytes.empty() ? &kEmpty : bytes.data();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since a caller may bind a temporary that
        // is gone before the first step.
        mError = mDb.ErrorOf(
            sqlite3_bind_blob64(mStmt, mNextParameter, data, bytes.size(), SQLITE_TRANSIENT));
    }
    ++mNextParameter;
    return *this;
}

bool SqliteStatement::Next() {
    if (mStmt == nullptr || mError != 0) return false;
    const int result = sqlite3_step(mStmt);
    if (result == SQLITE_ROW) return true;
    // SQLITE_DONE becomes 0, so the end and a failure both return false and differ only in mError.
    // Next must not be called again after the end: sqlite3_step would start the statement over.
    mError = mDb.ErrorOf(result);
    return false;
}

int SqliteStatement::Run() {
    while (Next()) {
    }
    return mError;
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(mStmt, column); }

std::string SqliteStatement::Bytes(int column) const {
    // An empty blob gives a null pointer just as NULL does; both come back as an empty string.
    const void* data = sqlite3_column_blob(mStmt, column);
    const int size = sqlite3_column_bytes(mStmt, column);
    if (data == nullptr) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

int SqliteDatabase::Open(const std::string& path, SqliteOpening opening,
                         std::unique_ptr<SqliteDatabase>& db) {
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
    switch (opening) {
        case SqliteOpening::ReadWrite:
            flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
            break;
        case SqliteOpening::ReadOnly:
            break;
        case SqliteOpening::ReadOnlyKeepingSideFiles:
            name = FileUri(path, "readonly_shm=1");
            flags |= SQLITE_OPEN_URI;
            break;
        case SqliteOpening::Immutable:
            name = FileUri(path, "immutable=1");
            flags |= SQLITE_OPEN_URI;
            break;
        case SqliteOpening::Memory:
            name = ":memory:";
            flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY;
            break;
    }
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle. It holds the detailed error, which has to
        // be read before the close, and it must be closed all the same.
        const int error =
            ErrorFromSqlite(handle, handle != nullptr ? sqlite3_extended_errcode(handle) : result);
        sqlite3_close(handle);
        return error;
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    int persist = 1;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    db.reset(new SqliteDatabase(handle));
    return 0;
}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses a connection that still has statements, so the cached ones go first.
    for (auto& [sql, cached] : mCache) sqlite3_finalize(cached.stmt);
    sqlite3_close(mDb);
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    // The key is the address of the text, not its characters: a buffer reused for other SQL would
    // find the old statement.
    auto found = mCache.find(sql);
    if (found != mCache.end() && !found->second.inUse) {
        found->second.inUse = true;
        return SqliteStatement(*this, found->second.stmt, &found->second.inUse, 0);
    }
    sqlite3_stmt* stmt = nullptr;
    const int result = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (result != SQLITE_OK) return SqliteStatement(*this, nullptr, nullptr, ErrorOf(result));
    // A statement already running (a nested use) gets a copy of its own.
    if (found != mCache.end()) return SqliteStatement(*this, stmt, nullptr, 0);
    // The map's elements stay where they are when it grows, so the pointer to inUse holds while
    // more statements are cached.
    CachedStatement& cached = mCache.emplace(sql, CachedStatement{stmt, true}).first->second;
    return SqliteStatement(*this, stmt, &cached.inUse, 0);
}

int SqliteDatabase::Exec(const char* sql) {
    return ErrorOf(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr));
}

int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(mDb); }

int64_t SqliteDatabase::Changes() const { return sqlite3_changes64(mDb); }

int SqliteDatabase::ErrorOf(int sqliteResult) const { return ErrorFromSqlite(mDb, sqliteResult); }

// BEGIN fails inside a transaction that is already open; mOpen is then false, and the destructor
// leaves the outer transaction alone.
SqliteReadTransaction::SqliteReadTransaction(SqliteDatabase& db)
    : mDb(db), mOpen(db.Prepare("BEGIN").Run() == 0) {}

SqliteReadTransaction::~SqliteReadTransaction() {
    if (mOpen) mDb.Prepare("COMMIT").Run();
}

// IMMEDIATE takes the write lock at the start, so no other writer gets in between this
// transaction's reads and its writes.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : mDb(db), mError(db.Prepare("BEGIN IMMEDIATE").Run()), mOpen(mError == 0) {}

SqliteTransaction::~SqliteTransaction() {
    if (mOpen) mDb.Prepare("ROLLBACK").Run();
}

int SqliteTransaction::Commit() {
    const int error = mDb.Prepare("COMMIT").Run();
    // A COMMIT that failed leaves the transaction open, to be rolled back.
    if (error == 0) mOpen = false;
    return error;
}

}  // namespace tarn::platform
