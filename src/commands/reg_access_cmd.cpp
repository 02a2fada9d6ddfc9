#include "commands/reg_access_cmd.h"

#include <array>

#include "commands/command_editor.h"
#include "commands/registry_roots.h"
#include "runtime/display_form.h"

namespace tarn {

namespace {
using C = CRegAccessCmd;
constexpr std::array kKeyActions{
    TableRow{C::ACTION_CREATE, "Create", "Create a new key, if it doesn't already exist", "", 0},
    TableRow{C::ACTION_DELETE, "Delete", "Delete the key, if it exists", "", 0},
};
constexpr std::array kValueActions{
    TableRow{C::ACTION_DELETE, "Delete", "Delete the value, if it exists", "", 0},
    TableRow{C::ACTION_GET, "Get value", "Get the value, and its type", "",
             C::kUsesResultVariables},
    TableRow{C::ACTION_SET, "Set value", "Set the value, and its type", "", C::kUsesValue},
};
}  // namespace

CommandTable CRegAccessCmd::ActionTable(int32_t mode) {
    if (mode == 0) return kKeyActions;
    return kValueActions;
}

std::string CRegAccessCmd::GetLabel() const {
    const std::string key = std::string(RegistryRootName(mRoot)) + "\\" + DisplayForm(mItem);
    const std::string item = key + "\\" + DisplayForm(mValueName);
    switch (mAction) {
        case ACTION_CREATE: return "Create registry key " + key;
        case ACTION_DELETE:
            return mMode == 0 ? "Delete registry key " + key : "Delete registry value " + item;
        case ACTION_SET: return "Set value of registry item " + item;
        case ACTION_GET: return "Get value of registry item " + item;
        default: return {};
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

}  // namespace tarn
