// stalled_save TARGET: a save of TARGET that stalls while it writes its new
// file, for tests that end it with a signal. It prints "writing" on stdout
// when the first write begins, then waits. Its signals are handled as
// tarn-cli and the editor handle them.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/file_io.h"
#include "platform/file_system_wrapper.h"
#include "platform/termination.h"

namespace {

using namespace tarn::platform;

class StalledFile : public FileHandle {
  public:
    explicit StalledFile(std::unique_ptr<FileHandle> file) : mFile(std::move(file)) {}
    bool Read(char* buffer, size_t count, size_t& got) override {
        return mFile->Read(buffer, count, got);
    }
    bool Write(std::string_view) override {
        std::printf("writing\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    bool Size(uint64_t& size) override { return mFile->Size(size); }
    bool Times(FileTimes& times) override { return mFile->Times(times); }
    bool SetOwner(uint32_t owner, uint32_t group) override { return mFile->SetOwner(owner, group); }
    bool Sync() override { return mFile->Sync(); }
    bool Close() override { return mFile->Close(); }

  private:
    std::unique_ptr<FileHandle> mFile;
};

class StallingFiles : public FileSystemWrapper {
  public:
    using FileSystemWrapper::FileSystemWrapper;
    std::unique_ptr<FileHandle> CreateReplacement(const std::string& target,
                                                  uint32_t mode) override {
        std::unique_ptr<FileHandle> file = Target().CreateReplacement(target, mode);
        if (file == nullptr) return nullptr;
        return std::make_unique<StalledFile>(std::move(file));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    HandleTerminationSignals(TerminationMode::Immediate);
    StallingFiles files(Files());
    InstallFiles(&files);
    WriteFileAtomically(argv[1], "new");
    return 1;
}
