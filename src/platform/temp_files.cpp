/*
 * Writes a script to a new temporary file, finds the shell to run it and removes the file again.
 * WriteScriptFile hands over a path only when the whole text was written and the file closed;
 * after that the caller has to call Remove. Callers reach this through TemporaryFiles, which
 * prefers an installed object to the shared Linux one.
 */
#include "platform/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/folders.h"
#include "platform/last_error.h"

namespace tarn::platform {

namespace {

constexpr std::string_view kPrefix = "TRN";
constexpr std::string_view kUnique = "XXXXXX";
constexpr std::string_view kSuffix = ".sh";
// Run as "sh FILE", so a temporary folder mounted noexec does not matter.
constexpr const char* kShell = "/bin/sh";

// write may take only part of the bytes, so the rest is offered again. A result of 0 sets no errno
// and is reported as EIO, which also keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            SetLastError(written < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

class LinuxTempFiles final : public TempFiles {
  public:
    ScriptFileResult WriteScriptFile(std::string_view text, std::string& path) override {
        std::string name = TempFolder();
        // mkostemps replaces the six X in place and must be told the length of what follows them,
        // here 3 for ".sh".
        name.append(kPrefix).append(kUnique).append(kSuffix);
        // mkostemps opens with O_CREAT | O_EXCL and mode 0600.
        const int fd = mkostemps(name.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
        if (fd < 0) {
            SetLastErrorFromErrno();
            return ScriptFileResult::CannotCreate;
        }
        if (!WriteAll(fd, text)) {
            // WriteAll has already set the last error, so errno is not read again after the
            // cleanup.
            close(fd);
            unlink(name.c_str());
            return ScriptFileResult::CannotWrite;
        }
        if (close(fd) != 0) {
            // A delayed write error can surface at close. It is recorded before unlink, which may
            // change errno.
            SetLastErrorFromErrno();
            unlink(name.c_str());
            return ScriptFileResult::CannotWrite;
        }
        path = std::move(name);
        return ScriptFileResult::Ok;
    }

    bool FindInterpreter(std::string& interpreter) override {
        if (access(kShell, X_OK) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
        interpreter = kShell;
        return true;
    }

    bool Remove(const std::string& path) override {
        if (unlink(path.c_str()) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
        return true;
    }
};

LinuxTempFiles& LinuxInstance() {
    static LinuxTempFiles instance;
    return instance;
}

TempFiles* gInstalled = nullptr;

}  // namespace

TempFiles::~TempFiles() = default;

TempFiles& TemporaryFiles() { return gInstalled != nullptr ? *gInstalled : LinuxInstance(); }

// Not owned: the object must stay alive until another, or nullptr, is installed.
void InstallTempFiles(TempFiles* files) { gInstalled = files; }

}  // namespace tarn::platform
