#include "platform/file_identity.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/last_error.h"

namespace tarn::platform {

namespace {

constexpr const char* kCapabilityName = "security.capability";
constexpr mode_t kPrivilegeBits = S_ISUID | S_ISGID;

bool NoAttributes(int error) { return error == ENOTSUP || error == ENODATA; }

// The names of a file's extended attributes; none where the file system
// keeps none.
bool AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) return NoAttributes(errno) || FailFromErrno();
        list.resize(static_cast<size_t>(size));
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) return FailFromErrno();  // ERANGE: it grew meanwhile
    }
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
}

bool AttributeValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return FailFromErrno();
        value.resize(static_cast<size_t>(size));
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) return FailFromErrno();
    }
}

// The attributes of `from` (user.DOSATTRIB, ACLs, ...) on `to`, and none of
// its own besides (an ACL inherited from the folder), capabilities aside.
bool CopyAttributes(int from, int to) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!AttributeNames(from, wanted) || !AttributeNames(to, present)) return false;
    std::erase(wanted, kCapabilityName);
    std::string value;
    for (const std::string& name : wanted) {
        if (!AttributeValue(from, name, value) ||
            fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return FailFromErrno();
        }
    }
    for (const std::string& name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) continue;
        if (fremovexattr(to, name.c_str()) != 0) return FailFromErrno();
    }
    return true;
}

}  // namespace

bool TakeOverIdentity(int file, int old, const struct stat& info) {
    struct stat now {};
    if (fstat(file, &now) != 0) return FailFromErrno();
    if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) &&
        fchown(file, info.st_uid, info.st_gid) != 0) {
        return FailFromErrno();
    }
    // The modes come last: setting an ACL changes the group bits.
    if (!CopyAttributes(old, file)) return false;
    return fchmod(file, info.st_mode & 07777 & ~kPrivilegeBits) == 0 || FailFromErrno();
}

// A writer that may change neither (not the owner, not root) has both taken
// off by the kernel at its first write, as it takes them off for anyone
// without CAP_FSETID; root's writes would keep them.
bool DropPrivileges(int file, const struct stat& info, bool keepSetIdBits) {
    if (!keepSetIdBits && (info.st_mode & kPrivilegeBits) != 0 &&
        fchmod(file, info.st_mode & 07777 & ~kPrivilegeBits) != 0 && errno != EPERM) {
        return FailFromErrno();
    }
    return fremovexattr(file, kCapabilityName) == 0 || NoAttributes(errno) || errno == EPERM ||
           FailFromErrno();
}

}  // namespace tarn::platform
