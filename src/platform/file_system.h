// Files and folders as the commands and the script files use them. Every
// failing call sets the thread's last error (platform/last_error.h).
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace tarn::platform {

// One entry of a folder search. A symbolic link has the kind of what it
// points at (a file when it points nowhere).
struct SearchEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;
};

// The matching entries of one folder, in the order the folder keeps them,
// "." and ".." included when they match.
class FolderSearch {
  public:
    virtual ~FolderSearch() = default;
    // The next entry; false after the last one.
    virtual bool Next(SearchEntry& entry) = 0;
};

// A file's time stamps; 0 where the file system keeps none.
struct FileTimes {
    std::time_t creation = 0;
    std::time_t access = 0;
    std::time_t modified = 0;
};

// An open file; destroying it closes it.
class FileHandle {
  public:
    virtual ~FileHandle() = default;
    // Reads `count` bytes, fewer only at the end of the file.
    virtual bool Read(char* buffer, size_t count, size_t& got) = 0;
    // Writes all of `bytes`.
    virtual bool Write(std::string_view bytes) = 0;
    virtual bool Size(uint64_t& size) = 0;
    virtual bool Times(FileTimes& times) = 0;
    // Gives the file to the user `owner` and the group `group`.
    virtual bool SetOwner(uint32_t owner, uint32_t group) = 0;
    // Flushes what was written to the disk.
    virtual bool Sync() = 0;
    // Closes the file and says whether everything written reached it.
    virtual bool Close() = 0;
};

enum class WriteMode {
    Replace,  // what is written takes the place of the old contents at Close
    Append,   // kept; writes go to its end
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The entries of the folder named by `pathPattern` up to its last '/'
    // (the current folder when it has none) whose names match the rest
    // (platform/wildcard.h). Null when the folder cannot be read.
    virtual std::unique_ptr<FolderSearch> FindFiles(const std::string& pathPattern) = 0;

    // An existing file that is not a folder, for reading.
    virtual std::unique_ptr<FileHandle> OpenForReading(const std::string& path) = 0;
    // A file for writing, created (modes 0666 less the umask) when missing.
    // A file that exists and has no write bit (the read-only attribute) is
    // refused with EACCES, for root too. Replacing an existing regular file
    // with one link, whose owner, group, modes and extended attributes a
    // new file can take, writes a new file beside it (as CreateReplacement)
    // that Close puts in its place, without the setuid and setgid bits and
    // capabilities; destroyed unclosed, it goes and the old file stays. Any
    // other regular file loses those privileges and is written over in
    // place, the space of each write reserved before it, and cut to what was
    // written at Close. Other kinds (a device, a FIFO) are written as they
    // are.
    virtual std::unique_ptr<FileHandle> OpenForWriting(const std::string& path, WriteMode mode) = 0;
    // A new file with the modes `mode` in the folder of `target` (a path
    // without links) that Close puts in the target's place. Until then it
    // has no name (or, where the file system cannot make such files, a
    // hidden unique one that a signal removes); destroyed unclosed, it goes
    // and the target stays as it was.
    virtual std::unique_ptr<FileHandle> CreateReplacement(const std::string& target,
                                                          uint32_t mode) = 0;

    // The attribute word (platform/dos_attributes.h).
    virtual bool GetAttributes(const std::string& path, uint32_t& attributes) = 0;
    // When a file or a folder, after following links, was last modified.
    virtual bool GetModifiedTime(const std::string& path, std::time_t& modified) = 0;
    // Sets read-only, hidden, system and archive as `attributes` has them;
    // the directory and normal bits are ignored.
    virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;

    // Copies a file or a folder tree with its modes and times. When `to` is
    // an existing folder the item is copied into it under its own name. An
    // existing read-only file in the way is refused with EACCES.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    // Moves a file or a folder, into `to` when that is an existing folder;
    // not onto an existing read-only file (EACCES). A move across file
    // systems that fails leaves nothing it made at the destination.
    virtual bool Move(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    // Removes an empty folder only.
    virtual bool DeleteFolder(const std::string& path) = 0;
    virtual bool CreateFolder(const std::string& path) = 0;
    virtual bool SetCurrentFolder(const std::string& path) = 0;

    // What a dry run asks in place of the call of the same name: false, with
    // the last error the call would set, where the call would fail before
    // it changes anything. They only look. A folder missing where an item
    // would be made passes, since an earlier command may make it.
    virtual bool CheckCopy(const std::string& from, const std::string& to) = 0;
    virtual bool CheckMove(const std::string& from, const std::string& to) = 0;
    virtual bool CheckDeleteFile(const std::string& path) = 0;
    virtual bool CheckDeleteFolder(const std::string& path) = 0;
    virtual bool CheckCreateFolder(const std::string& path) = 0;
    virtual bool CheckOpenForWriting(const std::string& path) = 0;
};

// The installed file system: the Linux one unless a test installed another.
FileSystem& Files();
// Installs `files` (not owned); nullptr restores the Linux one.
void InstallFiles(FileSystem* files);

}  // namespace tarn::platform
