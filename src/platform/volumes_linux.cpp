// The volumes of Linux: the mount table, statvfs, and the block devices as
// sysfs and udev's /dev/disk describe them.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/last_error.h"
#include "platform/mount_table.h"
#include "platform/volumes.h"

namespace tarn::platform {

namespace {

constexpr const char* kMountTable = "/proc/self/mounts";
constexpr const char* kUuidLinks = "/dev/disk/by-uuid";

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : std::string();
}

// A small file of the kernel's (a mount table, a sysfs value); false with
// errno set when it cannot be read.
bool ReadKernelFile(const char* path, std::string& text) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return got == 0;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

bool ReadMounts(std::vector<MountEntry>& entries) {
    std::string text;
    if (!ReadKernelFile(kMountTable, text)) return FailFromErrno();
    entries = ParseMountTable(text);
    return true;
}

// The entry mounted at `mountPoint` (a resolved path): the last one, which
// hides those before it. Null when there is none.
const MountEntry* MountAt(const std::vector<MountEntry>& entries, const std::string& mountPoint) {
    const MountEntry* found = nullptr;
    for (const MountEntry& entry : entries) {
        if (entry.mountPoint == mountPoint) found = &entry;
    }
    return found;
}

// The entry of the file system that holds `path` (a resolved path): the
// one with the longest mount point above it, the last of equals.
const MountEntry* MountHolding(const std::vector<MountEntry>& entries, const std::string& path) {
    const MountEntry* found = nullptr;
    for (const MountEntry& entry : entries) {
        const std::string& point = entry.mountPoint;
        const bool holds =
            point == "/" || path == point || (path.starts_with(point) && path[point.size()] == '/');
        if (holds && (found == nullptr || point.size() >= found->mountPoint.size())) {
            found = &entry;
        }
    }
    return found;
}

// The sysfs name of the block device behind a mount ("sda1"), or empty.
std::string BlockDeviceName(const std::string& device) {
    if (!device.starts_with("/dev/")) return {};
    const std::string real = RealPath(device);
    const std::string name = real.substr(real.rfind('/') + 1);
    if (name.empty() || access(("/sys/class/block/" + name).c_str(), F_OK) != 0) return {};
    return name;
}

// Whether the disk says its medium can be taken out; a partition asks the
// disk it is part of.
bool IsRemovable(const std::string& blockName) {
    std::string folder = RealPath("/sys/class/block/" + blockName);
    std::string flag;
    if (access((folder + "/partition").c_str(), F_OK) == 0) {
        folder = folder.substr(0, folder.rfind('/'));
    }
    return ReadKernelFile((folder + "/removable").c_str(), flag) && flag.starts_with('1');
}

DriveType Classify(const MountEntry& entry) {
    if (!IsVolume(entry)) return DriveType::Unknown;
    if (entry.type == "tmpfs" || entry.type == "ramfs") return DriveType::Ram;
    const bool remoteSource =
        entry.device.starts_with("//") || entry.device.find(":/") != std::string::npos;
    if (IsNetworkFileSystem(entry.type) || remoteSource) return DriveType::Network;
    if (entry.type == "iso9660" || entry.type == "udf") return DriveType::CdRom;
    const std::string block = BlockDeviceName(entry.device);
    if (block.starts_with("sr")) return DriveType::CdRom;
    if (!block.empty() && IsRemovable(block)) return DriveType::Removable;
    return DriveType::Fixed;
}

// The serial of the UUID that udev links to the volume's block device.
uint32_t SerialOf(const MountEntry& entry) {
    const std::string device = entry.device.starts_with("/dev/") ? RealPath(entry.device) : "";
    if (device.empty()) return 0;
    DIR* links = opendir(kUuidLinks);
    if (links == nullptr) return 0;
    uint32_t serial = 0;
    while (const dirent* link = readdir(links)) {
        if (link->d_name[0] == '.') continue;
        if (RealPath(std::string(kUuidLinks) + "/" + link->d_name) == device) {
            serial = SerialFromUuid(link->d_name);
            break;
        }
    }
    closedir(links);
    return serial;
}

class LinuxVolumes : public Volumes {
  public:
    bool ListRoots(std::vector<std::string>& roots) override {
        std::vector<MountEntry> entries;
        if (!ReadMounts(entries)) return false;
        roots.clear();
        for (const MountEntry& entry : entries) {
            if (!IsVolume(entry)) continue;
            std::string root =
                entry.mountPoint.ends_with('/') ? entry.mountPoint : entry.mountPoint + "/";
            // A mount point mounted over is one volume, listed where it came first.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(std::move(root));
            }
        }
        return true;
    }

    DriveType TypeOf(const std::string& root) override {
        const std::string real = RealPath(root);
        std::vector<MountEntry> entries;
        if (real.empty() || !ReadMounts(entries)) return DriveType::NoRootDir;
        const MountEntry* entry = MountAt(entries, real);
        return entry != nullptr ? Classify(*entry) : DriveType::NoRootDir;
    }

    bool GetSpace(const std::string& path, VolumeSpace& space) override {
        struct statvfs figures {};
        if (statvfs(path.c_str(), &figures) != 0) return FailFromErrno();
        const uint64_t unit = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
        space.totalBytes = static_cast<uint64_t>(figures.f_blocks) * unit;
        space.freeBytes = static_cast<uint64_t>(figures.f_bavail) * unit;
        return true;
    }

    bool GetInfo(const std::string& path, VolumeInfo& info) override {
        const std::string real = RealPath(path);
        if (real.empty()) return FailFromErrno();
        std::vector<MountEntry> entries;
        if (!ReadMounts(entries)) return false;
        const MountEntry* entry = MountHolding(entries, real);
        if (entry == nullptr) {
            SetLastError(ENOENT);
            return false;
        }
        info.fileSystem = entry->type;
        info.serial = SerialOf(*entry);
        return true;
    }

    // The kernel's own call, which needs the administrator's rights; no
    // labelling program is run.
    bool SetLabel(const std::string& root, const std::string& label) override {
        std::string real;
        if (!VolumeRoot(root, real)) return false;
        const int fd = open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return FailFromErrno();
        char text[FSLABEL_MAX] = {};
        std::strncpy(text, label.c_str(), sizeof text - 1);
        const bool done = ioctl(fd, FS_IOC_SETFSLABEL, text) == 0;
        const int error = errno == ENOTTY ? ENOTSUP : errno;
        close(fd);
        if (!done) SetLastError(error);
        return done;
    }

    bool CheckSetLabel(const std::string& root) override {
        std::string real;
        return VolumeRoot(root, real);
    }

  private:
    // The real path of `root`, which must be where a volume is mounted.
    static bool VolumeRoot(const std::string& root, std::string& real) {
        real = RealPath(root);
        if (real.empty()) return FailFromErrno();
        std::vector<MountEntry> entries;
        if (!ReadMounts(entries)) return false;
        return MountAt(entries, real) != nullptr || FailWith(EINVAL);
    }
};

Volumes* gInstalled = nullptr;

}  // namespace

Volumes& MountedVolumes() {
    static LinuxVolumes linuxVolumes;
    return gInstalled != nullptr ? *gInstalled : linuxVolumes;
}

void InstallVolumes(Volumes* volumes) { gInstalled = volumes; }

}  // namespace tarn::platform
