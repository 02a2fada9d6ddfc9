// A registry of its own for each test: both database files in a new
// temporary folder (TARN_REGISTRY_DIR), reached through a store that counts
// the keys left open and can fail chosen calls.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp, setenv
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry_store.h"
#include "platform/registry_store_wrapper.h"
#include "platform/sqlite_registry.h"

namespace tarn::test {

namespace fs = std::filesystem;

class WatchedRegistry : public platform::RegistryStoreWrapper {
  public:
    using RegistryStoreWrapper::RegistryStoreWrapper;

    // Set value fails with this code when it is not 0.
    int setValueFailure = 0;
    // Opening exactly this path fails with openFailure.
    std::optional<std::string> openFailurePath;
    int openFailure = 0;

    size_t OpenKeys() const { return mOpen.size(); }

    int CreateKey(platform::RegKey parent, std::string_view path, platform::RegKey& key) override {
        const int result = RegistryStoreWrapper::CreateKey(parent, path, key);
        return Opened(result, key);
    }
    int OpenKey(platform::RegKey parent, std::string_view path, platform::RegAccess access,
                platform::RegKey& key) override {
        if (openFailurePath == path) return openFailure;
        const int result = RegistryStoreWrapper::OpenKey(parent, path, access, key);
        return Opened(result, key);
    }
    int CloseKey(platform::RegKey key) override {
        mOpen.erase(key);
        return RegistryStoreWrapper::CloseKey(key);
    }
    int SetValue(platform::RegKey key, std::string_view name,
                 const platform::RegValue& value) override {
        if (setValueFailure != 0) return setValueFailure;
        return RegistryStoreWrapper::SetValue(key, name, value);
    }

  private:
    int Opened(int result, platform::RegKey key) {
        if (result == 0) mOpen.insert(key);
        return result;
    }

    std::multiset<platform::RegKey> mOpen;
};

class RegistryFixture : public testing::Test {
  protected:
    RegistryFixture() {
        std::string pattern = (fs::temp_directory_path() / "tarn-registry-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        setenv("TARN_REGISTRY_DIR", dir.c_str(), 1);
        Reopen();
    }
    ~RegistryFixture() override {
        CloseStore();
        unsetenv("TARN_REGISTRY_DIR");
        // Undo what the read-only tests did, so the folder can be removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::directory_iterator(dir)) {
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        }
        fs::remove_all(dir);
    }

    void TearDown() override {
        if (watched != nullptr) {
            EXPECT_EQ(watched->OpenKeys(), 0u) << "keys left open";
        }
    }

    // Starts afresh on the same files, as a new process would.
    void Reopen() {
        CloseStore();
        real = std::make_unique<platform::SqliteRegistry>();
        watched = std::make_unique<WatchedRegistry>(*real);
        platform::InstallRegistry(watched.get());
    }

    platform::RegistryStore& Store() { return *watched; }

    // Creates the key (with the keys on its way) and leaves it closed.
    void MakeKey(int32_t root, const std::string& path) {
        platform::RegKey key{};
        ASSERT_EQ(Store().CreateKey(platform::PredefinedKey(root), path, key), 0) << path;
        Store().CloseKey(key);
    }

    void PutValue(int32_t root, const std::string& path, const std::string& name, uint32_t type,
                  const std::string& data) {
        platform::RegKey key{};
        ASSERT_EQ(Store().CreateKey(platform::PredefinedKey(root), path, key), 0) << path;
        EXPECT_EQ(Store().SetValue(key, name, {type, data}), 0) << name;
        Store().CloseKey(key);
    }

    // The value, or nothing when the key or the value is missing.
    std::optional<platform::RegValue> ValueOf(int32_t root, const std::string& path,
                                              const std::string& name) {
        platform::RegKey key{};
        if (Store().OpenKey(platform::PredefinedKey(root), path, platform::RegAccess::Read, key) !=
            0) {
            return std::nullopt;
        }
        platform::RegValue value;
        const int error = Store().QueryValue(key, name, UINT64_MAX, value);
        Store().CloseKey(key);
        if (error != 0) return std::nullopt;
        return value;
    }

    bool KeyExists(int32_t root, const std::string& path) {
        platform::RegKey key{};
        if (Store().OpenKey(platform::PredefinedKey(root), path, platform::RegAccess::Read, key) !=
            0) {
            return false;
        }
        Store().CloseKey(key);
        return true;
    }

    // The names of the subkeys, or of the values, in the order the store
    // gives them.
    std::vector<std::string> Subkeys(int32_t root, const std::string& path) {
        return EnumerateNames(root, path, &platform::RegistryStore::EnumKey);
    }
    std::vector<std::string> ValueNames(int32_t root, const std::string& path) {
        return EnumerateNames(root, path, &platform::RegistryStore::EnumValue);
    }

    void CloseStore() {
        platform::InstallRegistry(nullptr);
        watched.reset();
        real.reset();
    }

    // Takes away every write bit of both files and of the folder.
    void MakeReadOnly() {
        CloseStore();
        for (const auto& entry : fs::directory_iterator(dir)) {
            chmod(entry.path().c_str(), 0444);
        }
        chmod(dir.c_str(), 0555);
        Reopen();
    }

    fs::path dir;
    std::unique_ptr<platform::SqliteRegistry> real;
    std::unique_ptr<WatchedRegistry> watched;

  private:
    using Enumerate = int (platform::RegistryStore::*)(platform::RegKey, uint64_t, uint64_t,
                                                       std::string&);
    std::vector<std::string> EnumerateNames(int32_t root, const std::string& path,
                                            Enumerate enumerate) {
        std::vector<std::string> names;
        platform::RegKey key{};
        if (Store().OpenKey(platform::PredefinedKey(root), path, platform::RegAccess::Read, key) !=
            0) {
            ADD_FAILURE() << "cannot open " << path;
            return names;
        }
        std::string name;
        for (uint64_t index = 0; (Store().*enumerate)(key, index, UINT64_MAX, name) == 0; ++index) {
            names.push_back(name);
        }
        Store().CloseKey(key);
        return names;
    }
};

}  // namespace tarn::test
