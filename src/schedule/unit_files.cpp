#include "schedule/unit_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tarn::schedule {

namespace {

// Writes `text` to a new temporary file beside `path`; its name in `temp`.
std::string WriteTemporary(const UnitFile& file, std::string& temp) {
    std::string pattern = file.path + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return file.path + ": " + std::strerror(errno);
    temp = pattern;
    size_t done = 0;
    while (done < file.text.size()) {
        const ssize_t wrote = write(fd, file.text.data() + done, file.text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            close(fd);
            return file.path + ": " + std::strerror(error);
        }
        done += static_cast<size_t>(wrote);
    }
    if (fchmod(fd, file.mode) != 0 || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return file.path + ": " + std::strerror(error);
    }
    if (close(fd) != 0) return file.path + ": " + std::strerror(errno);
    return {};
}

}  // namespace

std::string WriteUnitFiles(const std::vector<UnitFile>& files) {
    std::vector<std::string> temps;
    std::string error;
    for (const UnitFile& file : files) {
        std::string temp;
        error = WriteTemporary(file, temp);
        if (!temp.empty()) temps.push_back(temp);
        if (!error.empty()) break;
    }
    for (size_t i = 0; error.empty() && i < files.size(); ++i) {
        if (rename(temps[i].c_str(), files[i].path.c_str()) != 0) {
            error = files[i].path + ": " + std::strerror(errno);
        }
    }
    for (const std::string& temp : temps) unlink(temp.c_str());  // gone once renamed
    return error;
}

std::string MakeFolders(const std::string& folder, unsigned mode) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return part + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder + ": " + std::strerror(ENOTDIR);
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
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
