// Facts about the machine and the user that System Information reads.
#pragma once

#include <cstdint>
#include <string>

namespace tarn::platform {

// Bytes.
struct MemoryFacts {
    uint64_t totalPhysical = 0;
    uint64_t freePhysical = 0;  // what can be had without swapping
    uint64_t totalSwap = 0;
    uint64_t freeSwap = 0;
    uint64_t totalVirtual = 0;  // the address space a process may use
    uint64_t freeVirtual = 0;   // of which this process has not mapped
};

class SystemFacts {
  public:
    virtual ~SystemFacts();

    // The processors online; at least 1.
    virtual uint64_t Processors() = 0;
    // The x86 processor family (4 for a 486, 5 for a Pentium, 6 for most
    // later Intel ones); 0 on other processors.
    virtual uint64_t ProcessorLevel() = 0;
    virtual MemoryFacts Memory() = 0;
    // The whole host name. On failure the last error holds the reason.
    virtual bool ComputerName(std::string& name) = 0;
    // The whole login name of the effective user; false when the user has
    // no entry in the user database.
    virtual bool UserName(std::string& name) = 0;
    // The kernel's name and its major and minor release, e.g. "Linux 6.1".
    // On failure the last error holds the reason.
    virtual bool OsVersion(std::string& version) = 0;
};

// The installed implementation: the Linux one unless a test installed
// another.
SystemFacts& Facts();
// Installs `facts` (not owned); nullptr restores the Linux one.
void InstallSystemFacts(SystemFacts* facts);

}  // namespace tarn::platform
