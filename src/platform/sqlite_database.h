// A SQLite connection for one thread, with its prepared statements cached.
// Every result is 0 or a code of the platform's code space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tarn::platform {

class SqliteDatabase;

// One run of a statement. Parameters are bound in order; the statement is
// reset for its next use when the object ends.
class SqliteStatement {
  public:
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept
        : mDb(other.mDb),
          mStmt(other.mStmt),
          mInUse(other.mInUse),
          mError(other.mError),
          mNextParameter(other.mNextParameter) {
        other.mStmt = nullptr;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int64_t value);
    // Binds the bytes as a blob, so that names are compared byte by byte.
    SqliteStatement& Bind(std::string_view bytes);

    // True when a row is there; false at the end or on failure (Error).
    bool Next();
    // Runs a statement that gives no rows; 0 or the failure.
    int Run();
    int Error() const { return mError; }

    int64_t Int(int column) const;
    std::string Bytes(int column) const;

  private:
    friend class SqliteDatabase;
    // `inUse`: the cache's flag for a cached statement, null for a copy.
    SqliteStatement(const SqliteDatabase& db, sqlite3_stmt* stmt, bool* inUse, int error)
        : mDb(db), mStmt(stmt), mInUse(inUse), mError(error) {}

    const SqliteDatabase& mDb;
    sqlite3_stmt* mStmt;
    bool* mInUse;
    int mError;
    int mNextParameter = 1;
};

// How a connection opens its file. None follows a link anywhere in the
// path: the caller resolves the folder first.
enum class SqliteOpening {
    ReadWrite,  // creates the file when it is missing
    ReadOnly,
    // Read-only, making no side file: the write-ahead log is read where it
    // is, and its index, which must exist, is opened for reading only.
    ReadOnlyKeepingSideFiles,
    // Read-only, as a file that nothing changes: only the file itself is
    // read, no log, and nothing is made beside it.
    Immutable,
    Memory,  // a new database in memory; the path is not used
};

class SqliteDatabase {
  public:
    // Opens the file with a busy timeout and extended result codes. A file
    // in write-ahead-log mode keeps its log and index when the connection
    // closes, so that readers who may not make them still find them.
    static int Open(const std::string& path, SqliteOpening opening,
                    std::unique_ptr<SqliteDatabase>& db);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // `sql` must outlive the connection (a literal): it keys the cache.
    SqliteStatement Prepare(const char* sql);
    // Prepare with the parameters bound.
    template <typename... Parameters>
    SqliteStatement Query(const char* sql, const Parameters&... parameters) {
        SqliteStatement statement = Prepare(sql);
        (statement.Bind(parameters), ...);
        return statement;
    }
    // Runs statements that give no rows.
    int Exec(const char* sql);
    int64_t LastInsertId() const;
    int64_t Changes() const;
    // The code of a SQLite result on this connection.
    int ErrorOf(int sqliteResult) const;

  private:
    explicit SqliteDatabase(sqlite3* db) : mDb(db) {}

    sqlite3* mDb;
    struct CachedStatement {
        sqlite3_stmt* stmt;
        bool inUse;
    };
    std::unordered_map<const char*, CachedStatement> mCache;
};

// A read transaction for the reads of one call, so that they see one state
// of the file and take its read lock once.
class SqliteReadTransaction {
  public:
    explicit SqliteReadTransaction(SqliteDatabase& db);
    ~SqliteReadTransaction();
    SqliteReadTransaction(const SqliteReadTransaction&) = delete;
    SqliteReadTransaction& operator=(const SqliteReadTransaction&) = delete;

  private:
    SqliteDatabase& mDb;
    bool mOpen;
};

// A BEGIN IMMEDIATE transaction, rolled back unless committed.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // The result of BEGIN.
    int Error() const { return mError; }
    int Commit();

  private:
    SqliteDatabase& mDb;
    int mError;
    bool mOpen;
};

}  // namespace tarn::platform
