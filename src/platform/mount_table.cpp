/*
 * Turns the text of a mount table into entries and sorts their types by fixed lists of names. Each
 * line is cut into blank-separated fields before escapes are undone, so an escaped blank cannot
 * split a field. The functions keep no state and do not read the table themselves.
 */
#include "platform/mount_table.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tarn::platform {

namespace {

// Names are compared whole, so "fuse.portal" is listed without affecting other "fuse." types. A
// type on neither list counts as a local volume.
constexpr std::array<std::string_view, 24> kPseudoTypes{
    "autofs",     "binfmt_misc", "bpf",       "cgroup",   "cgroup2", "configfs",
    "debugfs",    "devpts",      "devtmpfs",  "efivarfs", "fusectl", "fuse.portal",
    "hugetlbfs",  "mqueue",      "nsfs",      "pipefs",   "proc",    "pstore",
    "rpc_pipefs", "securityfs",  "selinuxfs", "sockfs",   "sysfs",   "tracefs",
};

constexpr std::array<std::string_view, 17> kNetworkTypes{
    "9p",        "afs",        "ceph",      "cifs",   "davfs",    "fuse.rclone",
    "fuse.s3fs", "fuse.sshfs", "glusterfs", "lustre", "ncpfs",    "nfs",
    "nfs4",      "smb3",       "smbfs",     "sshfs",  "virtiofs",
};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) return true;
    }
    return false;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

std::string Unescape(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash counts only with three octal digits after it; otherwise it is kept as it
        // stands. "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The next blank-separated field of `line`, consumed.
std::string_view NextField(std::string_view& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    // The last field has no blank after it; min turns npos into the length of the line.
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    const std::string_view field = line.substr(start, end - start);
    line.remove_prefix(end);
    return field;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    // The slash test keeps "/process" from counting as below "/proc". The index is in range, as a
    // path that starts with `folder` but differs from it is longer.
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> entries;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Drops the line break too; min covers a last line without one.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::string_view device = NextField(line);
        const std::string_view mountPoint = NextField(line);
        const std::string_view type = NextField(line);
        // Blank lines and those with fewer than three fields are skipped; fields after the third
        // are ignored.
        if (type.empty()) continue;
        entries.push_back({Unescape(device), Unescape(mountPoint), Unescape(type)});
    }
    return entries;
}

bool IsVolume(const MountEntry& entry) {
    return !Contains(kPseudoTypes, entry.type) && !IsBelow(entry.mountPoint, "/proc") &&
           !IsBelow(entry.mountPoint, "/sys");
}

bool IsNetworkFileSystem(std::string_view type) { return Contains(kNetworkTypes, type); }

uint32_t SerialFromUuid(std::string_view uuid) {
    std::string digits;
    for (const char c : uuid) {
        if (c == '-') continue;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return 0;
        digits += c;
    }
    if (digits.empty()) return 0;
    // Eight digits fill the 32 bits exactly, so the conversion cannot overflow. "1234-ABCD" gives
    // 0x1234ABCD; a shorter text is used whole.
    const std::string_view last =
        std::string_view(digits).substr(digits.size() - std::min<size_t>(digits.size(), 8));
    uint32_t serial = 0;
    std::from_chars(last.data(), last.data() + last.size(), serial, 16);
    return serial;
}

}  // namespace tarn::platform
