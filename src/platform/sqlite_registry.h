// The registry store on SQLite: HKEY_CURRENT_USER in a file of the user's,
// the other roots in a machine-wide one. docs/registry.md describes both.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registry_store.h"

namespace tarn::platform {

class RegistryDatabase;

struct RegistryLocations {
    std::string userDatabase;     // HKEY_CURRENT_USER
    std::string machineDatabase;  // HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS
};

// $TARN_REGISTRY_DIR/user.db and machine.db when it is set; otherwise
// $XDG_DATA_HOME/tarn/user.db (~/.local/share by default) and
// /var/lib/tarn/machine.db.
RegistryLocations DefaultRegistryLocations();

// For one thread at a time. The files are opened on first use.
class SqliteRegistry : public RegistryStore {
  public:
    explicit SqliteRegistry(const RegistryLocations& locations = DefaultRegistryLocations());
    ~SqliteRegistry() override;

    int CreateKey(RegKey parent, std::string_view path, RegKey& key) override;
    int OpenKey(RegKey parent, std::string_view path, RegAccess access, RegKey& key) override;
    int CloseKey(RegKey key) override;
    int DeleteKey(RegKey parent, std::string_view path) override;
    int EnumKey(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) override;
    int EnumValue(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) override;
    int QueryValue(RegKey key, std::string_view name, uint64_t dataBuffer,
                   RegValue& value) override;
    int SetValue(RegKey key, std::string_view name, const RegValue& value) override;
    int DeleteValue(RegKey key, std::string_view name) override;
    int ApplyChanges(std::span<const RegChange> changes, size_t& failed) override;
    void SetPreview(bool preview) override;

  private:
    // Where the last enumeration of a key stopped, so that the next index
    // continues from there instead of counting from the start, and the
    // entries after it, read in the same query: while the generation holds
    // and no other connection changed the file, they are what the next
    // indexes would read.
    struct Entry {
        std::string name;
        std::string folded;  // subkeys: the folded name
        int64_t id = 0;      // values: the row
    };
    struct Cursor {
        bool valid = false;
        uint64_t generation = 0;
        uint64_t index = 0;
        Entry last;
        std::vector<Entry> ahead;
        size_t next = 0;          // the first of `ahead` not handed out
        bool walkedInto = false;  // a walk went into one of the entries
    };
    struct Key {
        int32_t root = 0;
        RegistryDatabase* db = nullptr;
        int64_t id = 0;
        bool allAccess = false;
        // Read as having no subkeys in this generation of the keys.
        std::optional<uint64_t> leafGeneration;
        Cursor subkeys;
        Cursor values;
    };

    // What EnumKey and EnumValue walk.
    static bool FindCachedKey(const Key& base, const std::vector<std::string_view>& names,
                              int64_t& id, bool& leaf);
    struct EntryList {
        Cursor Key::*cursor;
        uint64_t (RegistryDatabase::*generation)() const;
        const char* at;               // the entry at an index
        const char* after;            // the entries after the cursor's
        const char* afterWalkedInto;  // the same once a walk went into one
        bool byName;                  // the cursor holds a folded name, else a row id
    };
    static const EntryList kSubkeyList;
    static const EntryList kValueList;
    int Enumerate(RegKey handle, uint64_t index, uint64_t nameBuffer, std::string& name,
                  const EntryList& list);
    static int HandOut(Cursor& cursor, Entry entry, uint64_t index, uint64_t nameBuffer,
                       std::string& name);

    RegistryDatabase& DatabaseOf(int32_t root);
    int Lookup(RegKey handle, bool forChange, Key*& key);
    int FindKey(const Key& base, const std::vector<std::string_view>& names, int64_t& id);
    int MakeKey(const Key& base, const std::vector<std::string_view>& names, int64_t& id);
    RegKey NewHandle(const Key& base, int64_t id, bool allAccess);
    int ApplyOne(const RegChange& change);

    std::unique_ptr<RegistryDatabase> mUser;
    std::unique_ptr<RegistryDatabase> mMachine;
    std::array<Key, 4> mRoots;
    std::unordered_map<uint64_t, Key> mKeys;
    uint64_t mNextHandle;
    bool mPreview = false;
};

}  // namespace tarn::platform
