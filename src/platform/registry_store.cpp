/*
 * Maps root indexes to handles from 0x80000000 up and back, and picks the store that callers of
 * Registry() get.
 */
#include "platform/registry_store.h"

#include "platform/sqlite_registry.h"

namespace tarn::platform {

namespace {
constexpr uint64_t kFirstRootHandle = 0x80000000;
RegistryStore* gInstalled = nullptr;
}  // namespace

RegistryStore::~RegistryStore() = default;

RegKey PredefinedKey(int32_t index) {
    // An index outside the table gives handle 0, which RootIndex maps to -1; index 2 gives
    // 0x80000002.
    if (index < 0 || index >= static_cast<int32_t>(kRegistryRootNames.size())) return RegKey{};
    return RegKey{kFirstRootHandle + static_cast<uint64_t>(index)};
}

int32_t RootIndex(RegKey key) {
    const uint64_t handle = static_cast<uint64_t>(key);
    if (handle < kFirstRootHandle || handle >= kFirstRootHandle + kRegistryRootNames.size()) {
        return -1;
    }
    return static_cast<int32_t>(handle - kFirstRootHandle);
}

RegistryStore& Registry() {
    if (gInstalled != nullptr) return *gInstalled;
    // Constructed on the first call that finds no store installed.
    static SqliteRegistry real;
    return real;
}

void InstallRegistry(RegistryStore* store) { gInstalled = store; }

}  // namespace tarn::platform
