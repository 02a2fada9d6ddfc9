// Reading the kernel's tables of mounted file systems and block devices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::platform {

struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
};

// The entries of a table in the form of /proc/self/mounts, in its order,
// with the octal escapes of their fields (\040 for a blank) undone.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// Whether the entry is a volume: a file system that holds files, not one
// of the kernel's interfaces (proc, sysfs, cgroup and the like, and
// whatever is mounted below /proc and /sys).
bool IsVolume(const MountEntry& entry);

// Whether the type names a file system reached over a network.
bool IsNetworkFileSystem(std::string_view type);

// The serial number a UUID stands for: its last eight hexadecimal digits,
// which for FAT and NTFS are the serial that Windows shows. 0 when the
// text is not made of hexadecimal digits and dashes.
uint32_t SerialFromUuid(std::string_view uuid);

}  // namespace tarn::platform
