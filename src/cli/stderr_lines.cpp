/*
 * Writes text to stderr and, when the systemd journal reads it, puts a priority such as "<4>"
 * before each line. Stderr() makes the one shared LineWriter on first use and tests the journal
 * only then; Write splits the text at newlines and remembers between calls whether a line is still
 * open.
 */
#include "cli/stderr_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdlib>

namespace tarn::cli {

namespace {

// JOURNAL_STREAM is "DEVICE:INODE" of the stream that systemd connected.
bool JournalNamesStderr() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    uintmax_t device = 0;
    uintmax_t inode = 0;
    if (stream == nullptr || std::sscanf(stream, "%" SCNuMAX ":%" SCNuMAX, &device, &inode) != 2) {
        return false;
    }
    // The variable is inherited by child processes even when their stderr is redirected, so its
    // numbers count only if they match descriptor 2.
    struct stat info {};
    return fstat(STDERR_FILENO, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

}  // namespace

Priority PriorityOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return Priority::Error;
        case MessageIcon::Warning:
            return Priority::Warning;
        default:
            return Priority::Info;
    }
}

void LineWriter::Write(std::string_view text, Priority priority) {
    while (!text.empty()) {
        // Writing "a" and then "b\n" gives one prefix, with the first call's priority.
        if (mPrefixed && mAtLineStart) std::fprintf(mOut, "<%d>", static_cast<int>(priority));
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        std::fwrite(text.data(), 1, length, mOut);
        mAtLineStart = end != std::string_view::npos;
        text.remove_prefix(length);
    }
    std::fflush(mOut);
}

LineWriter& Stderr() {
    static LineWriter writer(stderr, JournalNamesStderr());
    return writer;
}

}  // namespace tarn::cli
