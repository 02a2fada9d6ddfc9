#include "schedule/unit_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>  // arc4random_uniform, mkostemp
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarn::schedule {

namespace {

std::string Failure(const UnitFile& file, int error) {
    return file.path + ": " + std::strerror(error);
}

// Holds back the signals that ask the program to end, so that nothing
// ends it between a new file's naming and its rename.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &mPrevious);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t mPrevious;
};

// A unit's new text, open until it is put in place. Unnamed (O_TMPFILE)
// where the file system makes such files, so that not even a kill leaves
// it beside the units; else under a temporary name that goes unless renamed.
class NewFile {
  public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (!mName.empty()) unlink(mName.c_str());
        if (mFd >= 0) close(mFd);
    }

    // Writes `file`'s text with its mode and flushes it to disk.
    std::string Write(const UnitFile& file) {
        const size_t slash = file.path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? "." : file.path.substr(0, slash + 1);
        mFd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (mFd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            // EISDIR: a kernel that does not know the flag.
            std::string pattern = file.path + ".XXXXXX";
            mFd = mkostemp(pattern.data(), O_CLOEXEC);
            if (mFd >= 0) mName = pattern;
        }
        if (mFd < 0) return Failure(file, errno);
        size_t done = 0;
        while (done < file.text.size()) {
            const ssize_t wrote = write(mFd, file.text.data() + done, file.text.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return Failure(file, wrote < 0 ? errno : EIO);
            done += static_cast<size_t>(wrote);
        }
        if (fchmod(mFd, file.mode) != 0 || fsync(mFd) != 0) return Failure(file, errno);
        return {};
    }

    // Renames the file over `file`'s path; an unnamed one is named first, a
    // link being unable to replace a name.
    std::string PutInPlace(const UnitFile& file) {
        const EndingSignalsHeld held;
        for (int attempt = 0; mName.empty(); ++attempt) {
            if (attempt == kNameAttempts) return Failure(file, EEXIST);
            const std::string name = file.path + "." + RandomLetters();
            if (LinkUnnamed(name)) {
                mName = name;
            } else if (errno != EEXIST) {
                return Failure(file, errno);
            }
        }
        if (rename(mName.c_str(), file.path.c_str()) != 0) return Failure(file, errno);
        mName.clear();
        return {};
    }

  private:
    static constexpr int kNameAttempts = 100;

    // Through its /proc entry anyone may; AT_EMPTY_PATH, where /proc is
    // missing, needs CAP_DAC_READ_SEARCH.
    bool LinkUnnamed(const std::string& name) const {
        const std::string self = "/proc/self/fd/" + std::to_string(mFd);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        return errno == ENOENT && linkat(mFd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    }

    static std::string RandomLetters() {
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string letters;
        for (int i = 0; i < 6; ++i) letters += kLetters[arc4random_uniform(sizeof kLetters - 1)];
        return letters;
    }

    int mFd = -1;
    std::string mName;  // a named file's, until it is renamed
};

}  // namespace

std::string WriteUnitFiles(const std::vector<UnitFile>& files) {
    std::vector<NewFile> written(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (std::string error = written[i].Write(files[i]); !error.empty()) return error;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (std::string error = written[i].PutInPlace(files[i]); !error.empty()) return error;
    }
    return {};
}

std::string MakeFolders(const std::string& folder, unsigned mode) {
    // The search starts at 1 to skip the root slash: "/a/b" creates "/a", then "/a/b" when no
    // slash is left.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return part + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    // EEXIST is also what mkdir reports for a plain file, so the last part is checked to be a
    // folder; a link to one passes.
    if (stat(folder.c_str(), &info) != 0) return folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder + ": " + std::strerror(ENOTDIR);
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // `text` keeps its old content when the file cannot be opened, but may hold a part of the file
    // after a failed read.
    text.clear();
    char buffer[8192];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return false;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

}  // namespace tarn::schedule
