// The machine's volumes: on Linux, its mounted file systems. Every failing
// call sets the thread's last error (platform/last_error.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::platform {

// The kinds of drive, numbered as the drive type codes of scripts.
enum class DriveType : int32_t {
    Unknown = 0,
    NoRootDir = 1,  // not the root of a volume, or nothing there
    Removable = 2,
    Fixed = 3,
    Network = 4,
    CdRom = 5,
    Ram = 6,
};

struct VolumeSpace {
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;  // what the caller may still use
};

struct VolumeInfo {
    std::string fileSystem;  // the type name, such as ext4 or vfat
    uint32_t serial = 0;     // 0 when the volume has none
};

class Volumes {
  public:
    virtual ~Volumes() = default;
    // The root of every volume, each ending in '/', in mount order.
    virtual bool ListRoots(std::vector<std::string>& roots) = 0;
    virtual DriveType TypeOf(const std::string& root) = 0;
    // The figures of the volume that holds `path`.
    virtual bool GetSpace(const std::string& path, VolumeSpace& space) = 0;
    virtual bool GetInfo(const std::string& path, VolumeInfo& info) = 0;
    virtual bool SetLabel(const std::string& root, const std::string& label) = 0;
    // What a dry run asks in place of SetLabel: false, with the last error
    // SetLabel would set, where it would fail before it labels anything.
    virtual bool CheckSetLabel(const std::string& root) = 0;
};

// The installed volumes: the mounted file systems unless a test installed
// others.
Volumes& MountedVolumes();
// Installs `volumes` (not owned); nullptr restores the real ones.
void InstallVolumes(Volumes* volumes);

}  // namespace tarn::platform
