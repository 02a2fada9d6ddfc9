#include "commands/reg_access_cmd.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/registry_limits.h"
#include "commands/registry_roots.h"
#include "model/command_editor.h"
#include "platform/last_error.h"
#include "platform/registry_path.h"
#include "platform/registry_store.h"
#include "runtime/condition.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {
using C = CRegAccessCmd;
using platform::RegAccess;
using platform::RegistryStore;
using platform::RegValue;
using platform::ScopedKey;
constexpr std::array kKeyActions{
    TableRow{C::ACTION_CREATE, "Create", "Create a new key, if it doesn't already exist", "", 0},
    TableRow{C::ACTION_DELETE, "Delete", "Delete the key, if it exists", "", 0},
};
// The last column holds the usage bits: Get needs the result variables, Set needs the value, and
// Delete needs neither.
constexpr std::array kValueActions{
    TableRow{C::ACTION_DELETE, "Delete", "Delete the value, if it exists", "", 0},
    TableRow{C::ACTION_GET, "Get value", "Get the value, and its type", "",
             C::kUsesResultVariables},
    TableRow{C::ACTION_SET, "Set value", "Set the value, and its type", "", C::kUsesValue},
};
// A REG_DWORD's data: the 32 bits, least significant byte first.
std::string DwordData(int32_t number) {
    // Going through unsigned makes the shifts plain bit moves for negative numbers too. For
    // example, 258 becomes the bytes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    const auto bits = static_cast<uint32_t>(number);
    std::string data(4, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(bits >> (8 * i));
    return data;
}

// Data shorter than 4 bytes reads as if padded with zeros.
int32_t DwordNumber(std::string_view data) {
    // Bytes after the fourth are ignored. The cast to unsigned char matters where char is signed:
    // a byte of 255 would otherwise widen to -1 and set all the higher bits. The two bytes 1, 2
    // give 1 + 2 * 256 = 513.
    uint32_t bits = 0;
    for (size_t i = 0; i < 4 && i < data.size(); ++i) {
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

// One action on the registry; every failure is reported with the code the
// store returned. Keys are closed on every path by ScopedKey.
class Access {
  public:
    Access(CRegAccessCmd& cmd, CScript& script)
        : mCmd(cmd),
          mScript(script),
          mStore(platform::Registry()),
          mRoot(platform::PredefinedKey(cmd.mRoot)) {}

    RunStatus CreateKey(const std::string& path) {
        const std::string action = "Create registry key " + KeyName(path);
        // A key that is there already is no change, in a dry run either.
        const bool existed = ScopedKey(mStore).Open(mRoot, path, RegAccess::Read) == 0;
        if (mScript.DryRun()) {
            if (const int error = CheckCreateKey(path); error != 0) {
                return Failed("Could not create registry key", error);
            }
            return existed ? RUN_OK : Would(action);
        }
        ScopedKey key(mStore);
        if (const int error = key.Create(mRoot, path); error != 0) {
            return Failed("Could not create registry key", error);
        }
        return existed ? RUN_OK : Changed(action);
    }

    RunStatus DeleteKey(const std::string& path) {
        const std::string action = "Delete registry key " + KeyName(path);
        if (mScript.DryRun()) {
            if (const int error = CheckDeleteKey(path); error != 0) {
                return Failed("Could not delete registry key", error);
            }
            return Would(action);
        }
        if (const int error = mStore.DeleteKey(mRoot, path); error != 0) {
            return Failed("Could not delete registry key", error);
        }
        return Changed(action);
    }

    RunStatus DeleteValue(const std::string& path) {
        const std::string action = "Delete registry value " + ValueName(path);
        ScopedKey key(mStore);
        if (const int error = key.Open(mRoot, path, RegAccess::All); error != 0) {
            return Failed("Could not open registry key", error);
        }
        if (mScript.DryRun()) {
            RegValue value;
            const int error = mStore.QueryValue(key.Get(), mCmd.mValueName, UINT64_MAX, value);
            if (error != 0) return Failed("Could not delete registry value", error);
            return Would(action);
        }
        if (const int error = mStore.DeleteValue(key.Get(), mCmd.mValueName); error != 0) {
            return Failed("Could not delete registry value", error);
        }
        return Changed(action);
    }

    RunStatus SetValue(const std::string& path, const std::string& text) {
        ScopedKey key(mStore);
        const int openError = key.Open(mRoot, path, RegAccess::All);
        // A dry run passes a key that is not there yet, as it passes a
        // missing folder: an earlier Create of the same run may make it.
        if (openError != 0 && !(mScript.DryRun() && openError == ENOENT)) {
            return Failed("Could not open registry key", openError);
        }
        const RegValue value = mCmd.mType == C::TYPE_TEXT
                                   ? RegValue{platform::REG_SZ, text + '\0'}
                                   : RegValue{platform::REG_DWORD, DwordData(ReadInteger(text))};
        const std::string shown = mCmd.mType == C::TYPE_TEXT
                                      ? "the text " + DisplayForm(text)
                                      : "the integer " + std::to_string(ReadInteger(text));
        const std::string action = "Set registry value " + ValueName(path) + " to " + shown;
        // The same type and data again is no change, in a dry run either.
        RegValue before;
        const bool same = openError == 0 &&
                          mStore.QueryValue(key.Get(), mCmd.mValueName, UINT64_MAX, before) == 0 &&
                          before.type == value.type && before.data == value.data;
        if (mScript.DryRun()) return same ? RUN_OK : Would(action);
        if (const int error = mStore.SetValue(key.Get(), mCmd.mValueName, value); error != 0) {
            return Failed("Could not set registry value", error);
        }
        return same ? RUN_OK : Changed(action);
    }

    // When the query fails, the result variables keep what they held.
    RunStatus GetValue(const std::string& path) {
        // There is no dry-run test here: reading changes nothing in the registry, and later
        // commands get the real value to work with.
        RegValue value;
        {
            // The inner block closes the key before the result variables are set.
            ScopedKey key(mStore);
            if (const int error = key.Open(mRoot, path, RegAccess::All); error != 0) {
                return Failed("Could not open registry key", error);
            }
            const int error = mStore.QueryValue(key.Get(), mCmd.mValueName, kRegistryBuffer, value);
            if (error != 0) return Failed("Could not get registry value", error);
        }
        // These defaults stand for types other than the two below: the value variable is then set
        // to empty text and the type variable to "Unknown".
        std::string text;
        const char* type = "Unknown";
        if (value.type == platform::REG_DWORD) {
            type = "Integer";
            text = std::to_string(DwordNumber(value.data));
        } else if (value.type == platform::REG_SZ) {
            type = "String";
            // The text ends at the first NUL. If there is none, find returns npos and substr takes
            // all the data.
            text = value.data.substr(0, value.data.find('\0'));
        }
        CVariableStore& variables = mScript.Variables();
        // The type is written last, so if both fields name the same variable, it ends up holding
        // the type.
        if (!mCmd.mValueVar.empty()) variables.SetValue(mCmd.mValueVar, text);
        if (!mCmd.mTypeVar.empty()) variables.SetValue(mCmd.mTypeVar, type);
        return RUN_OK;
    }

  private:
    // What the store refuses before it creates a key, asked by opening it
    // for a change, which a dry run's store allows without making a file:
    // a key that is missing is what creating is for.
    int CheckCreateKey(const std::string& path) {
        ScopedKey key(mStore);
        const int error = key.Open(mRoot, path, RegAccess::All);
        return error == ENOENT ? 0 : error;
    }

    // What the store refuses before it deletes a key, asked the same way: a
    // key that cannot be opened for a change, a root, a key with subkeys.
    int CheckDeleteKey(const std::string& path) {
        ScopedKey key(mStore);
        if (const int error = key.Open(mRoot, path, RegAccess::All); error != 0) return error;
        std::vector<std::string_view> names;
        if (platform::SplitKeyPath(path, names) && names.empty()) return EPERM;
        std::string subkey;
        const int error = mStore.EnumKey(key.Get(), 0, UINT64_MAX, subkey);
        if (error == 0) return ENOTEMPTY;
        return error == platform::kErrorNoMoreItems ? 0 : error;
    }

    std::string KeyName(const std::string& path) const {
        return std::string(RegistryRootName(mCmd.mRoot)) + "\\" + DisplayForm(path);
    }
    std::string ValueName(const std::string& path) const {
        return KeyName(path) + "\\" + DisplayForm(mCmd.mValueName);
    }
    RunStatus Would(const std::string& action) {
        mScript.Would(action, mCmd);
        return RUN_OK;
    }
    RunStatus Changed(const std::string& action) {
        mScript.Changed(action, mCmd);
        return RUN_OK;
    }
    RunStatus Failed(const char* message, int error) {
        return mScript.SystemErrorStatus(message, mCmd, error);
    }

    CRegAccessCmd& mCmd;
    CScript& mScript;
    RegistryStore& mStore;
    platform::RegKey mRoot;
};

}  // namespace

// A Root outside 0-3 names no root key: the store refuses it (EINVAL) and
// the action reports its own failure.
RunStatus CRegAccessCmd::Execute(CScript& script) {
    // Both texts are expanded whatever the action is, even where the value is not used. mValueName
    // is not expanded; it goes to the store as typed.
    const std::string path = script.ExpandText(mItem);
    const std::string text = script.ExpandText(mValue);
    // The limit applies to the expanded path, since a short typed text can expand to a long one.
    if (path.size() > kMaxRegistryPath)
        return script.ScriptErrorStatus("Item name is too long", *this);
    Access access(*this, script);
    switch (mAction) {
        case ACTION_CREATE:
            return access.CreateKey(path);
        case ACTION_DELETE:
            // Only deletion looks at mMode; the other actions say by themselves whether they
            // concern a key or a value.
            return mMode == 0 ? access.DeleteKey(path) : access.DeleteValue(path);
        case ACTION_SET:
            return access.SetValue(path, text);
        case ACTION_GET:
            return access.GetValue(path);
        default:
            return RUN_OK;
    }
}

CommandTable CRegAccessCmd::ActionTable(int32_t mode) {
    if (mode == 0) return kKeyActions;
    return kValueActions;
}

std::string CRegAccessCmd::GetLabel() const {
    // The label shows the typed texts, unexpanded, because no script is at hand here.
    const std::string key = std::string(RegistryRootName(mRoot)) + "\\" + DisplayForm(mItem);
    const std::string item = key + "\\" + DisplayForm(mValueName);
    switch (mAction) {
        case ACTION_CREATE:
            return "Create registry key " + key;
        case ACTION_DELETE:
            return mMode == 0 ? "Delete registry key " + key : "Delete registry value " + item;
        case ACTION_SET:
            return "Set value of registry item " + item;
        case ACTION_GET:
            return "Get value of registry item " + item;
        default:
            return {};
    }
}

int32_t CRegAccessCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CRegAccessCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("Mode", mMode);
    v.Word("Action", mAction);
    v.Word("Root", mRoot);
    v.Text("Item", mItem);
    v.Text("ValueName", mValueName);
    v.Text("Value", mValue);
    v.Word("Type", mType);
    v.Text("ValueVar", mValueVar);
    v.Text("TypeVar", mTypeVar);
}

namespace {

constexpr FieldCheck kRegAccessFields[] = {checks::Check<&CRegAccessCmd::mItem>(kRegAccessKeyRule)};

void RegAccessTexts(const CBaseCmd& command, std::vector<std::string_view>& out) {
    const auto& access = static_cast<const CRegAccessCmd&>(command);
    checks::AppendNonEmpty(out, access.mItem);
    if (checks::ActionUses(CRegAccessCmd::ActionTable(access.mMode), access.mAction,
                           CRegAccessCmd::kUsesValue)) {
        checks::AppendNonEmpty(out, access.mValue);
    }
}

void RegAccessNames(const CBaseCmd& command, std::vector<std::string_view>& out) {
    const auto& access = static_cast<const CRegAccessCmd&>(command);
    if (!checks::ActionUses(CRegAccessCmd::ActionTable(access.mMode), access.mAction,
                            CRegAccessCmd::kUsesResultVariables)) {
        return;
    }
    checks::AppendNonEmpty(out, access.mValueVar);
    checks::AppendNonEmpty(out, access.mTypeVar);
}

}  // namespace

const CommandChecks CRegAccessCmd::kChecks{kRegAccessFields, &RegAccessTexts, &RegAccessNames};

}  // namespace tarn
