#include "commands/reg_loop_cmd.h"

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/registry_limits.h"
#include "commands/registry_roots.h"
#include "model/child_loop.h"
#include "model/command_editor.h"
#include "platform/last_error.h"
#include "platform/registry_store.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

using platform::RegAccess;
using platform::ScopedKey;

// A Mode other than keys or values walks nothing; a Root outside 0-3 names
// no root key, so opening the start key fails (EINVAL).
RunStatus CRegLoopCmd::Execute(CScript& script) {
    const std::string start = script.ExpandText(mKey);
    if (start.size() > kMaxRegistryPath)
        return script.ScriptErrorStatus("Key name is too long", *this);
    switch (mMode) {
        case MODE_KEYS:
            return WalkKeys(script, start, {});
        case MODE_VALUES:
            return WalkValues(script, start);
        default:
            return RUN_OK;
    }
}

// Depth first: each key goes to the children before the keys below it.
RunStatus CRegLoopCmd::WalkKeys(CScript& script, const std::string& start,
                                const std::string& relative) {
    platform::RegistryStore& store = platform::Registry();
    // The key stays open while the children run and while deeper levels are walked, so one key is
    // open for each level of the current path. ScopedKey closes it on every return.
    ScopedKey key(store);
    if (const int error =
            key.Open(platform::PredefinedKey(mRoot), start + relative, RegAccess::All);
        error != 0) {
        return script.SystemErrorStatus("Could not open registry key", *this, error);
    }
    std::string name;
    for (uint64_t index = 0;; ++index) {
        const int error = store.EnumKey(key.Get(), index, kRegistryBuffer, name);
        // Running out of entries is the normal end, so a key with nothing below it gives RUN_OK
        // without running the children.
        if (error == platform::kErrorNoMoreItems) return RUN_OK;
        if (error != 0) {
            // A true result stops the loop. Otherwise continue moves on to the next index, so one
            // entry that cannot be read does not hide those after it.
            if (script.ReportSystemError("Could not enumerate registry keys", *this, error)) {
                return RUN_SYSTEM_ERROR;
            }
            continue;
        }
        // The path is relative to the start key and begins with a backslash. With start "A", a key
        // "B" gives "\B", and "C" below it gives "\B\C"; the recursive call then opens "A" + "\B".
        const std::string path = relative + "\\" + name;
        script.Variables().SetValue(mVariable, path);
        if (const RunStatus status = RunChildren(*this, script); status != RUN_OK) return status;
        if (mSubKeys == 1) {
            if (const RunStatus status = WalkKeys(script, start, path); status != RUN_OK) {
                return status;
            }
        }
    }
}

RunStatus CRegLoopCmd::WalkValues(CScript& script, const std::string& start) {
    platform::RegistryStore& store = platform::Registry();
    ScopedKey key(store);
    if (const int error = key.Open(platform::PredefinedKey(mRoot), start, RegAccess::All);
        error != 0) {
        return script.SystemErrorStatus("Could not open registry key", *this, error);
    }
    std::string name;
    for (uint64_t index = 0;; ++index) {
        const int error = store.EnumValue(key.Get(), index, kRegistryBuffer, name);
        if (error == platform::kErrorNoMoreItems) return RUN_OK;
        if (error != 0) {
            if (script.ReportSystemError("Could not enumerate registry values", *this, error)) {
                return RUN_SYSTEM_ERROR;
            }
            continue;
        }
        // Unlike the paths from WalkKeys, this is the bare value name, with no backslash in front.
        script.Variables().SetValue(mVariable, name);
        if (const RunStatus status = RunChildren(*this, script); status != RUN_OK) return status;
    }
}

std::string CRegLoopCmd::GetLabel() const {
    const std::string key = std::string(RegistryRootName(mRoot)) + "\\" + DisplayForm(mKey);
    switch (mMode) {
        case MODE_KEYS:
            return "For all registry keys in " + key;
        case MODE_VALUES:
            return "For all registry values in " + key;
        default:
            return {};
    }
}

int32_t CRegLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CRegLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("Root", mRoot);
    v.Text("Key", mKey);
    v.Text("Variable", mVariable);
    v.Word("SubKeys", mSubKeys);
    v.Word("Mode", mMode);
}

void CRegLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

namespace {

constexpr FieldCheck kRegLoopFields[] = {checks::Check<&CRegLoopCmd::mVariable>(kLoopVariableRule)};

}  // namespace

const CommandChecks CRegLoopCmd::kChecks{kRegLoopFields, &checks::Fields<&CRegLoopCmd::mKey>,
                                         &checks::Fields<&CRegLoopCmd::mVariable>};

}  // namespace tarn
