// A file system that forwards every call to another one. Derive from it and
// override the calls to watch or to fail, for the faults that the real
// system cannot be made to give.
#pragma once

#include "platform/file_system.h"

namespace tarn::platform {

// Each call goes unchanged to one target bound at construction, and the result and output
// arguments come back as the target left them. Once an instance is given to InstallFiles, Files()
// returns it, so a derived class sees the calls made that way. Open files and searches are the
// target's own objects, so their reads, writes and Close do not pass through here.
class FileSystemWrapper : public FileSystem {
  public:
    explicit FileSystemWrapper(FileSystem& target) : mTarget(target) {}

    FileSystem& Target() { return mTarget; }

    std::unique_ptr<FolderSearch> FindFiles(const std::string& pathPattern) override {
        return mTarget.FindFiles(pathPattern);
    }
    std::unique_ptr<FileHandle> OpenForReading(const std::string& path) override {
        return mTarget.OpenForReading(path);
    }
    // To make a write or Close fail, an override has to return a FileHandle of its own around this
    // one.
    std::unique_ptr<FileHandle> OpenForWriting(const std::string& path, WriteMode mode) override {
        return mTarget.OpenForWriting(path, mode);
    }
    std::unique_ptr<FileHandle> CreateReplacement(const std::string& target,
                                                  uint32_t mode) override {
        return mTarget.CreateReplacement(target, mode);
    }
    bool GetAttributes(const std::string& path, uint32_t& attributes) override {
        return mTarget.GetAttributes(path, attributes);
    }
    bool GetModifiedTime(const std::string& path, std::time_t& modified) override {
        return mTarget.GetModifiedTime(path, modified);
    }
    bool SetAttributes(const std::string& path, uint32_t attributes) override {
        return mTarget.SetAttributes(path, attributes);
    }
    bool Copy(const std::string& from, const std::string& to) override {
        return mTarget.Copy(from, to);
    }
    // The Linux target's Move runs its checks itself, not through CheckMove, so overriding one
    // leaves the other as it was.
    bool Move(const std::string& from, const std::string& to) override {
        return mTarget.Move(from, to);
    }
    bool DeleteFile(const std::string& path) override { return mTarget.DeleteFile(path); }
    bool DeleteFolder(const std::string& path) override { return mTarget.DeleteFolder(path); }
    bool CreateFolder(const std::string& path) override { return mTarget.CreateFolder(path); }
    bool SetCurrentFolder(const std::string& path) override {
        return mTarget.SetCurrentFolder(path);
    }
    bool CheckCopy(const std::string& from, const std::string& to) override {
        return mTarget.CheckCopy(from, to);
    }
    bool CheckMove(const std::string& from, const std::string& to) override {
        return mTarget.CheckMove(from, to);
    }
    bool CheckDeleteFile(const std::string& path) override { return mTarget.CheckDeleteFile(path); }
    bool CheckDeleteFolder(const std::string& path) override {
        return mTarget.CheckDeleteFolder(path);
    }
    bool CheckCreateFolder(const std::string& path) override {
        return mTarget.CheckCreateFolder(path);
    }
    // With the Linux target this creates nothing, while OpenForWriting makes a missing file.
    bool CheckOpenForWriting(const std::string& path) override {
        return mTarget.CheckOpenForWriting(path);
    }

  private:
    // Not owned, so it must outlive the wrapper. Looking up Files() on each call instead would
    // lead an installed wrapper back to itself without end.
    FileSystem& mTarget;
};

}  // namespace tarn::platform
