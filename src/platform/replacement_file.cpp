#include "platform/replacement_file.h"

#include <fcntl.h>
#include <stdlib.h>  // arc4random_uniform, mkostemp
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/last_error.h"
#include "platform/termination.h"

namespace tarn::platform {

namespace {

constexpr int kNameAttempts = 100;

// `.NAME.` and six random letters or digits, as mkostemp would pick them.
std::string HiddenName(const std::string& folder, const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string hidden = folder + "." + name + ".";
    for (int i = 0; i < 6; ++i) hidden += kLetters[arc4random_uniform(sizeof kLetters - 1)];
    return hidden;
}

// Gives the unnamed file open as `fd` the name `path`. Through its /proc
// entry anyone may; AT_EMPTY_PATH, where /proc is missing, needs
// CAP_DAC_READ_SEARCH.
bool LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    return linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (!mName.empty()) unlink(mName.c_str());
}

int ReplacementFile::Create(const std::string& target, mode_t mode) {
    mTarget = target;
    const size_t slash = target.rfind('/');
    mFolder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    int fd = open(mFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        // A file system without unnamed files (EISDIR: a kernel that does
        // not know the flag).
        std::string name = mFolder + "." + target.substr(slash + 1) + ".XXXXXX";
        const TerminationHold hold;
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) {
            mName = name;
            mCleanup.emplace(mName);
        }
    }
    if (fd < 0) {
        SetLastErrorFromErrno();
        return -1;
    }
    if (fchmod(fd, mode) != 0) {
        SetLastErrorFromErrno();
        close(fd);
        return -1;
    }
    return fd;
}

bool ReplacementFile::Commit(int fd) {
    // The data is written out while the file has no name yet: ext4 writes
    // out a file renamed over another inside the rename, and a kill there
    // would leave the short-lived name. Unlike fsync this does not wait for
    // the journal or the disk's cache.
    if (sync_file_range(fd, 0, 0,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                            SYNC_FILE_RANGE_WAIT_AFTER) != 0) {
        return FailFromErrno();
    }
    const TerminationHold hold;
    const bool unnamed = mName.empty();
    for (int attempt = 0; unnamed && mName.empty(); ++attempt) {
        if (attempt == kNameAttempts) return FailWith(EEXIST);
        std::string name = HiddenName(mFolder, mTarget.substr(mFolder.size()));
        if (LinkUnnamed(fd, name)) {
            mName = std::move(name);
        } else if (errno != EEXIST) {
            return FailFromErrno();
        }
    }
    if (rename(mName.c_str(), mTarget.c_str()) != 0) {
        const int error = errno;
        // Not even the short-lived name outlives a failure.
        if (unnamed) {
            unlink(mName.c_str());
            mName.clear();
        }
        return FailWith(error);
    }
    mName.clear();
    mCleanup.reset();
    return true;
}

}  // namespace tarn::platform
