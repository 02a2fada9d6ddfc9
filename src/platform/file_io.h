// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarn::platform {

// The most any input (a script, its JSON form, .reg text) may hold.
inline constexpr uint64_t kMaxInputBytes = uint64_t{1} << 30;

// Reads the whole file into `bytes`. A file larger than `limit` is refused
// ("NAME is larger than 1 GiB"): a regular one before anything is read, any
// other kind (a pipe, a device) once that much has come. Returns the error
// text, or empty.
std::string ReadWholeFile(const std::string& path, std::string& bytes,
                          uint64_t limit = kMaxInputBytes);

// The same from an open descriptor, which it closes; `path` names the file
// in the error text.
std::string ReadWholeFile(int fd, const std::string& path, std::string& bytes,
                          uint64_t limit = kMaxInputBytes);

// The same, but `fd` stays open and is read from where it stands (standard
// input); `name` stands for it in the error texts.
std::string ReadWholeDescriptor(int fd, const std::string& name, std::string& bytes,
                                uint64_t limit = kMaxInputBytes);

// Writes `bytes` to a new file in the target's folder that has no name until
// it is complete (FileSystem::CreateReplacement), flushes it to disk and
// renames it over `path` (through a symbolic link, its target), so the old
// file stays intact until the new one is complete, and a save that is
// killed leaves nothing of the new one. A new file
// gets the modes 0666 less the umask; a replaced one keeps its modes, and
// its owner and group where the process may give them (root). A target that
// exists and is not a regular file (a device, a FIFO, a folder), or a link
// that points nowhere, is refused and left as it is. Returns the error text,
// or empty.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

// Hands the bytes of a file to `put` a piece at a time, in order.
using FileContent = std::function<void(const std::function<void(std::string_view piece)>& put)>;

// The same for bytes made while they are written, so that they need not be
// in memory whole. Once a write failed, the pieces after it are dropped; if
// `content` raises, the new file goes and the target stays as it was.
std::string WriteFileAtomically(const std::string& path, const FileContent& content);

}  // namespace tarn::platform
