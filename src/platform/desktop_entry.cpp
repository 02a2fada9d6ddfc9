/*
 * Builds a desktop entry as text and writes it to disk in one call. The command passes through two
 * layers: QuoteArgument protects each argument, then EscapeValue treats the joined line as a
 * string value like the others. A reader undoes them in the opposite order, so the layers must not
 * be swapped.
 */
#include "platform/desktop_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarn::platform {

namespace {

// The escapes of a string value: backslash, newline, tab, carriage return.
std::string EscapeValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One Exec argument: in double quotes with ", `, $ and \ escaped, and '%'
// doubled so it is not taken for a field code.
std::string QuoteArgument(const std::string& argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string exec;
    for (const std::string& argument : entry.command) {
        // A quoted argument holds at least its two quotes, so even an empty first argument gets
        // its separator.
        if (!exec.empty()) exec += ' ';
        exec += QuoteArgument(argument);
    }
    // Backslashes from quoting are doubled here: the argument a$b becomes "a\$b" in exec and
    // "a\\$b" in the file.
    return "[Desktop Entry]\nType=Application\nName=" + EscapeValue(entry.name) +
           "\nComment=" + EscapeValue(entry.comment) + "\nIcon=" + EscapeValue(entry.icon) +
           "\nExec=" + EscapeValue(exec) + "\nTerminal=false\n";
}

std::string WriteDesktopEntry(const std::string& path, const DesktopEntry& entry) {
    const std::string text = DesktopEntryText(entry);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0) return std::strerror(errno);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved now because fchmod and close may overwrite errno.
    const int writeError = errno;
    // The mode given to open is cut by the umask and ignored for an existing file, so it is set
    // again.
    const bool modeSet = fchmod(fd, 0755) == 0;
    const bool closed = close(fd) == 0;
    if (!written) return std::strerror(writeError != 0 ? writeError : EIO);
    if (!modeSet || !closed) return std::strerror(errno);
    return {};
}

}  // namespace tarn::platform
