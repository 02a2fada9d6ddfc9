/*
 * Asks the process and its environment afresh on each call, except for two fixed paths, and keeps
 * no state.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace tarn::platform {

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        // Only a buffer that is too small is worth another try with twice the size; other faults
        // give an empty string.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string TempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::string folder = (tmpdir != nullptr && *tmpdir != '\0') ? tmpdir : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string SystemFolder() { return "/usr/bin"; }

std::string WindowsFolder() { return "/etc"; }

}  // namespace tarn::platform
