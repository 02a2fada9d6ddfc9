// Whether a database in write-ahead-log mode may have changed, seen without
// a read transaction: every commit rewrites the header of the log's index
// (the "-shm" file, see SQLite's walformat.html), of which SQLite keeps two
// copies, the second written first. Asking SQLite itself costs a read
// transaction, two locks of that file; this reads it from a mapping of the
// file, without a system call.
//
// A writer that keeps the index in its own memory (locking_mode EXCLUSIVE
// before its first access) is not seen; it cannot start while another
// connection, such as this process's, has the file open in shared mode.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace tarn::platform {

class WalHeaderWatch {
  public:
    WalHeaderWatch() = default;
    ~WalHeaderWatch();
    WalHeaderWatch(const WalHeaderWatch&) = delete;
    WalHeaderWatch& operator=(const WalHeaderWatch&) = delete;

    // Watches the index of the database at `path`; without it (no such
    // file), Read() finds nothing. Any watch before is stopped.
    void Watch(const std::string& path);
    // Closes the index. A process's POSIX locks on a file go with the close
    // of any of its descriptors, SQLite's locks of the index among them: so
    // the watch is stopped only while no connection of this process has the
    // index open, before the connection opens and after it has closed.
    void Stop();

    using Header = std::array<unsigned char, 48>;
    // The header now, when both copies agree.
    std::optional<Header> Read() const;

  private:
    int mFd = -1;
    const unsigned char* mCopies = nullptr;  // both copies, mapped read-only
};

}  // namespace tarn::platform
