/*
 * Answers questions about the machine and user from /proc, sysconf, uname and the user database.
 * Small parsing helpers turn kernel text into numbers, and LinuxSystemFacts combines them into the
 * facts callers ask for. Values are read anew on each call, with no cache. Facts hands out the
 * installed object or, without one, a shared Linux instance.
 */
#include "platform/system_facts.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/last_error.h"

namespace tarn::platform {

namespace {

constexpr uint64_t kKibibyte = 1024;

// The number after the ':' of the first line of `file` whose name, before
// the ':' and any blanks, is `key`; false when there is none.
bool ReadField(const char* file, std::string_view key, uint64_t& value) {
    // For "cpu family\t: 6" the name is cut back to "cpu family" and the number starts after the
    // blank. from_chars stops at the first non-digit, so a unit such as " kB" does no harm.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view name = std::string_view(line).substr(0, colon);
        if (name.substr(0, name.find_last_not_of(" \t") + 1) != key) continue;
        const size_t digits = line.find_first_not_of(" \t", colon + 1);
        if (digits == std::string::npos) return false;
        return std::from_chars(line.data() + digits, line.data() + line.size(), value).ec ==
               std::errc{};
    }
    return false;
}

// A /proc/meminfo figure, which the kernel gives in KiB.
bool MemInfoBytes(std::string_view key, uint64_t& bytes) {
    uint64_t kibibytes = 0;
    if (!ReadField("/proc/meminfo", key, kibibytes)) return false;
    // A line reading 16384 kB becomes 16777216 bytes. On failure `bytes` keeps its old value,
    // which Memory relies on for its zero defaults.
    bytes = kibibytes * kKibibyte;
    return true;
}

// The user address space: the stack lies at its top, so its size is the
// next power of two above any stack address (128 TiB on x86-64). A lower
// RLIMIT_AS caps it.
uint64_t AddressSpace() {
    const int marker = 0;
    // Only the address of the local matters, not its content; bit_ceil rounds it up to the power
    // of two.
    uint64_t size = std::bit_ceil(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&marker)));
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < size) {
        size = limit.rlim_cur;
    }
    return size;
}

// The size of this process's mappings.
uint64_t MappedBytes() {
    std::ifstream in("/proc/self/statm");
    uint64_t pages = 0;
    in >> pages;
    // The first figure in statm counts pages, hence the multiplication. If the file cannot be read
    // the result is 0.
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// The leading number of `text`, or 0.
int LeadingNumber(std::string_view text) {
    // from_chars leaves the number alone when it finds no digits, so the initial 0 is the answer
    // then.
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

class LinuxSystemFacts final : public SystemFacts {
  public:
    uint64_t Processors() override {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        // sysconf returns -1 on failure; the fallback keeps the promise of at least one processor.
        return online > 0 ? static_cast<uint64_t>(online) : 1;
    }

    uint64_t ProcessorLevel() override {
        uint64_t family = 0;
        return ReadField("/proc/cpuinfo", "cpu family", family) ? family : 0;
    }

    MemoryFacts Memory() override {
        MemoryFacts memory;
        MemInfoBytes("MemTotal", memory.totalPhysical);
        // Kernels before 3.14 have no MemAvailable.
        if (!MemInfoBytes("MemAvailable", memory.freePhysical)) {
            MemInfoBytes("MemFree", memory.freePhysical);
        }
        MemInfoBytes("SwapTotal", memory.totalSwap);
        MemInfoBytes("SwapFree", memory.freeSwap);
        memory.totalVirtual = AddressSpace();
        const uint64_t mapped = MappedBytes();
        // The subtraction is unsigned and would wrap to a huge figure if more were mapped than the
        // limit allows, for instance after RLIMIT_AS was lowered.
        memory.freeVirtual = mapped < memory.totalVirtual ? memory.totalVirtual - mapped : 0;
        return memory;
    }

    bool ComputerName(std::string& name) override {
        utsname system{};
        if (uname(&system) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
        name = system.nodename;
        return true;
    }

    bool UserName(std::string& name) override {
        const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
        passwd entry{};
        passwd* found = nullptr;
        int result;
        // ERANGE means the entry did not fit, so the buffer doubles, from 1024 to 2048 and so on,
        // until the call gives another answer.
        while ((result = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE) {
            buffer.resize(buffer.size() * 2);
        }
        if (result != 0 || found == nullptr) return false;
        // pw_name points into the local buffer, so it is copied before the buffer goes away.
        name = found->pw_name;
        return true;
    }

    bool OsVersion(std::string& version) override {
        utsname system{};
        if (uname(&system) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
        const std::string_view release = system.release;
        const size_t dot = release.find('.');
        // For release "6.1.0-13" the text after the first dot is "1.0-13", giving minor 1 and
        // "Linux 6.1". Without a dot the minor is 0.
        const int minor =
            dot == std::string_view::npos ? 0 : LeadingNumber(release.substr(dot + 1));
        version = std::string(system.sysname) + ' ' + std::to_string(LeadingNumber(release)) + '.' +
                  std::to_string(minor);
        return true;
    }
};

LinuxSystemFacts& LinuxInstance() {
    // Built on first use, so code that runs during static initialization can call Facts as well.
    static LinuxSystemFacts instance;
    return instance;
}

SystemFacts* gInstalled = nullptr;

}  // namespace

SystemFacts::~SystemFacts() = default;

SystemFacts& Facts() { return gInstalled != nullptr ? *gInstalled : LinuxInstance(); }

// The pointer is kept as it is, so the object must outlive its installation. The variable has no
// lock.
void InstallSystemFacts(SystemFacts* facts) { gInstalled = facts; }

}  // namespace tarn::platform
