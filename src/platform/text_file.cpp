#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/last_error.h"

namespace tarn::platform {

WriteResult WriteToFile(const std::string& path, std::string_view bytes, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return WriteResult::CannotOpen;
    }
    // A short write is continued rather than taken as done, so nothing of
    // the message is lost silently.
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            SetLastError(written < 0 ? errno : EIO);
            close(fd);
            return WriteResult::CannotWrite;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (close(fd) != 0) {
        SetLastErrorFromErrno();
        return WriteResult::CannotWrite;
    }
    return WriteResult::Ok;
}

}  // namespace tarn::platform
