// A file system that forwards to the real one, records the sizes of the
// reads and writes made through the files it opens, and fails the calls a
// test names: for faults that real files cannot be made to give. And a
// guard that installs a file system for a test.
#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/file_system_wrapper.h"
#include "platform/last_error.h"

namespace tarn::test {

class WatchedFiles : public platform::FileSystemWrapper {
  public:
    // Made before it is installed, so that it forwards to the real one.
    WatchedFiles() : FileSystemWrapper(platform::Files()) {}

    // ---- What the test reads: the byte counts asked of each call.
    std::vector<size_t> reads;
    std::vector<size_t> writes;
    std::vector<std::string> renames;  // the target each replacement was put in place of

    // ---- What the test sets.
    int failReadNumber = 0;   // the nth Read (1-based, over all files) fails with EIO
    int failWriteNumber = 0;  // the nth Write (1-based, over all files) fails with ENOSPC
    int failSyncs = 0;        // nonzero: every Sync fails with it
    int failRenames = 0;      // nonzero: putting a replacement in place fails with it
    bool zeroTimes = false;   // files report no time stamps at all

    std::unique_ptr<platform::FileHandle> OpenForReading(const std::string& path) override {
        return Watch(Target().OpenForReading(path));
    }
    std::unique_ptr<platform::FileHandle> OpenForWriting(const std::string& path,
                                                         platform::WriteMode mode) override {
        return Watch(Target().OpenForWriting(path, mode));
    }
    std::unique_ptr<platform::FileHandle> CreateReplacement(const std::string& target,
                                                            uint32_t mode) override {
        return Watch(Target().CreateReplacement(target, mode), target);
    }

  private:
    class WatchedFile : public platform::FileHandle {
      public:
        // `replaced`: the target of a replacement, empty for other files.
        WatchedFile(WatchedFiles& owner, std::unique_ptr<platform::FileHandle> file,
                    std::string replaced)
            : mOwner(owner), mFile(std::move(file)), mReplaced(std::move(replaced)) {}
        bool Read(char* buffer, size_t count, size_t& got) override {
            mOwner.reads.push_back(count);
            if (static_cast<int>(mOwner.reads.size()) == mOwner.failReadNumber) return Fail(EIO);
            return mFile->Read(buffer, count, got);
        }
        bool Write(std::string_view bytes) override {
            mOwner.writes.push_back(bytes.size());
            if (static_cast<int>(mOwner.writes.size()) == mOwner.failWriteNumber) {
                return Fail(ENOSPC);
            }
            return mFile->Write(bytes);
        }
        bool Size(uint64_t& size) override { return mFile->Size(size); }
        bool Times(platform::FileTimes& times) override {
            if (!mFile->Times(times)) return false;
            if (mOwner.zeroTimes) times = {};
            return true;
        }
        bool SetOwner(uint32_t owner, uint32_t group) override {
            return mFile->SetOwner(owner, group);
        }
        bool Sync() override {
            return mOwner.failSyncs != 0 ? Fail(mOwner.failSyncs) : mFile->Sync();
        }
        bool Close() override {
            if (mReplaced.empty()) return mFile->Close();
            mOwner.renames.push_back(mReplaced);
            return mOwner.failRenames != 0 ? Fail(mOwner.failRenames) : mFile->Close();
        }

      private:
        WatchedFiles& mOwner;
        std::unique_ptr<platform::FileHandle> mFile;
        std::string mReplaced;
    };

    std::unique_ptr<platform::FileHandle> Watch(std::unique_ptr<platform::FileHandle> file,
                                                std::string replaced = {}) {
        if (file == nullptr) return nullptr;
        return std::make_unique<WatchedFile>(*this, std::move(file), std::move(replaced));
    }

    static bool Fail(int error) {
        platform::SetLastError(error);
        return false;
    }
};

// Installs the file system for the guard's lifetime.
class FilesInstalled {
  public:
    explicit FilesInstalled(platform::FileSystem& files) { platform::InstallFiles(&files); }
    ~FilesInstalled() { platform::InstallFiles(nullptr); }
    FilesInstalled(const FilesInstalled&) = delete;
    FilesInstalled& operator=(const FilesInstalled&) = delete;
};

}  // namespace tarn::test
