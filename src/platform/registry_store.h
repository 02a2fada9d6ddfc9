// The registry: keys under four predefined roots, each holding subkeys and
// typed values, reached through handles as the Windows registry is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarn::platform {

// Value types. The store keeps any other number as it is.
enum RegType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// A handle: one of the predefined roots or a key opened by the store.
enum class RegKey : uint64_t {};

// The predefined roots, in the order of the commands' Root field.
inline constexpr std::array<std::string_view, 4> kRegistryRootNames{
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
inline constexpr int32_t kCurrentUserRoot = 1;

// The root's name, or the empty text for an index outside 0-3.
inline std::string_view RegistryRootName(int32_t root) {
    return root >= 0 && root < static_cast<int32_t>(kRegistryRootNames.size())
               ? kRegistryRootNames[static_cast<size_t>(root)]
               : std::string_view();
}

// The handle of root `index`; for an index outside 0-3 a handle that every
// call refuses with EINVAL.
RegKey PredefinedKey(int32_t index);
// The root index of a predefined handle, or -1.
int32_t RootIndex(RegKey key);

enum class RegAccess { Read, All };

struct RegValue {
    uint32_t type = REG_NONE;
    std::string data;  // exact bytes
};

// One change of a batch that is applied all at once (see ApplyChanges).
struct RegChange {
    enum class Kind { CreateKey, DeleteTree, SetValue, DeleteValue };
    Kind kind;
    int32_t root;      // 0-3
    std::string path;  // below the root
    std::string name;  // SetValue, DeleteValue
    RegValue value;    // SetValue
};

// Results are 0 for success or a code of the platform's code space (an
// errno value, or one of last_error.h); a failing call also sets the last
// error. Paths are '\'-separated below the parent; a leading '\' is ignored
// and an empty path names the parent itself. Names compare without regard to
// the case of ASCII letters and keep the case they were created with.
class RegistryStore {
  public:
    virtual ~RegistryStore();

    // Opens `path` with all access, creating it and every missing key on
    // the way.
    virtual int CreateKey(RegKey parent, std::string_view path, RegKey& key) = 0;
    // Opens an existing key. All access fails with EACCES when the key's
    // database may only be read.
    virtual int OpenKey(RegKey parent, std::string_view path, RegAccess access, RegKey& key) = 0;
    virtual int CloseKey(RegKey key) = 0;
    // Deletes a key and its values; ENOTEMPTY while it has subkeys.
    virtual int DeleteKey(RegKey parent, std::string_view path) = 0;

    // The name of entry `index` into `name`; a buffer of `nameBuffer` bytes
    // holds a name of nameBuffer - 1 bytes at most (ENAMETOOLONG otherwise).
    // kErrorNoMoreItems past the last entry. Subkeys come in the order of
    // their upper-cased names, values in the order they were created.
    virtual int EnumKey(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) = 0;
    virtual int EnumValue(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) = 0;

    // Reads a value whose data must fit `dataBuffer` bytes (EOVERFLOW).
    virtual int QueryValue(RegKey key, std::string_view name, uint64_t dataBuffer,
                           RegValue& value) = 0;
    // Creates or replaces a value; a replaced value keeps its place.
    virtual int SetValue(RegKey key, std::string_view name, const RegValue& value) = 0;
    virtual int DeleteValue(RegKey key, std::string_view name) = 0;

    // Applies every change or none. Creating a key also opens the keys on
    // its way; deleting a tree, a value or a key that is missing does
    // nothing. On failure `failed` is the index of the change that failed.
    virtual int ApplyChanges(std::span<const RegChange> changes, size_t& failed) = 0;
    // While on (a dry run), the store makes no file or folder: a missing
    // database reads as an empty one, and changes fail with EROFS. Turning
    // it on or off closes every opened key.
    virtual void SetPreview(bool /*preview*/) {}
};

// The installed store: the SQLite one by default.
RegistryStore& Registry();
// Installs `store` (not owned); nullptr restores the default one.
void InstallRegistry(RegistryStore* store);

// A key that is closed when it goes out of scope, if it was opened.
class ScopedKey {
  public:
    explicit ScopedKey(RegistryStore& store) : mStore(store) {}
    ~ScopedKey() {
        if (mOpen) mStore.CloseKey(mKey);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    // Each is called once; the result is the store's.
    int Open(RegKey parent, std::string_view path, RegAccess access) {
        return Opened(mStore.OpenKey(parent, path, access, mKey));
    }
    int Create(RegKey parent, std::string_view path) {
        return Opened(mStore.CreateKey(parent, path, mKey));
    }
    RegKey Get() const { return mKey; }

  private:
    int Opened(int result) {
        mOpen = result == 0;
        return result;
    }

    RegistryStore& mStore;
    RegKey mKey{};
    bool mOpen = false;
};

}  // namespace tarn::platform
