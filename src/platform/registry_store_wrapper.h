// A registry store that passes every call on to another one: the base of
// stores that watch or fail selected calls, for tests.
#pragma once

#include "platform/registry_store.h"

namespace tarn::platform {

class RegistryStoreWrapper : public RegistryStore {
  public:
    explicit RegistryStoreWrapper(RegistryStore& target) : mTarget(target) {}

    int CreateKey(RegKey parent, std::string_view path, RegKey& key) override {
        return mTarget.CreateKey(parent, path, key);
    }
    int OpenKey(RegKey parent, std::string_view path, RegAccess access, RegKey& key) override {
        return mTarget.OpenKey(parent, path, access, key);
    }
    int CloseKey(RegKey key) override { return mTarget.CloseKey(key); }
    int DeleteKey(RegKey parent, std::string_view path) override {
        return mTarget.DeleteKey(parent, path);
    }
    int EnumKey(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) override {
        return mTarget.EnumKey(key, index, nameBuffer, name);
    }
    int EnumValue(RegKey key, uint64_t index, uint64_t nameBuffer, std::string& name) override {
        return mTarget.EnumValue(key, index, nameBuffer, name);
    }
    int QueryValue(RegKey key, std::string_view name, uint64_t dataBuffer,
                   RegValue& value) override {
        return mTarget.QueryValue(key, name, dataBuffer, value);
    }
    int SetValue(RegKey key, std::string_view name, const RegValue& value) override {
        return mTarget.SetValue(key, name, value);
    }
    int DeleteValue(RegKey key, std::string_view name) override {
        return mTarget.DeleteValue(key, name);
    }
    void SetPreview(bool preview) override { mTarget.SetPreview(preview); }
    int ApplyChanges(std::span<const RegChange> changes, size_t& failed) override {
        return mTarget.ApplyChanges(changes, failed);
    }

  private:
    // Not owned; it must outlive the wrapper.
    RegistryStore& mTarget;
};

}  // namespace tarn::platform
