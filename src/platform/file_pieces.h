// A regular file read from its start a piece at a time, so that a long one
// need not be in memory at once.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_io.h"

namespace tarn::platform {

class FilePieces {
  public:
    // Opens `path` if it is a regular file of at most `limit` bytes; any
    // other (a pipe, a device, one that cannot be opened) is left to
    // ReadWholeFile, which reads it once and tells what is wrong with it.
    explicit FilePieces(const std::string& path, uint64_t limit = kMaxInputBytes);
    // The same for the open descriptor `fd` (standard input), read from
    // where it stands; its offset stays there, so that ReadWholeDescriptor
    // can read it again. `fd` stays open.
    explicit FilePieces(int fd, uint64_t limit = kMaxInputBytes);
    ~FilePieces();
    FilePieces(const FilePieces&) = delete;
    FilePieces& operator=(const FilePieces&) = delete;

    bool IsOpen() const { return mFd >= 0; }
    // How many bytes it should hand on: the file's size, from where it
    // started, when it was opened.
    uint64_t Expected() const { return mExpected; }

    // Up to `room` more bytes into `to`: how many, 0 at the end, or -1 on a
    // fault of reading and once the file has grown past the limit.
    ptrdiff_t Read(char* to, size_t room);

  private:
    // Keeps `fd` when it is a regular file within the limit.
    void Take(int fd, bool owned);

    int mFd = -1;
    bool mOwned = false;
    off_t mOffset = 0;
    uint64_t mLeft = 0;  // of the limit
    uint64_t mExpected = 0;
};

}  // namespace tarn::platform
