// The property dialog of each command type, keyed by the type's tag. Each
// opens modally on the command and, on OK, writes the fields back
// (declaring the names the command names) and returns nonzero; Cancel
// changes nothing and returns 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class QWidget;

namespace tarn {
class CBaseCmd;
class CVariableStore;
}  // namespace tarn

namespace tarn::editor {

// The store whose names the dialogs offer and into which they declare.
struct DialogContext {
    QWidget* parent;
    CVariableStore& variables;
};

struct CommandDialog {
    std::string_view tag;  // the type's tag in the command-type table
    int32_t (*edit)(CBaseCmd& cmd, const DialogContext& context);
};

// One row per type that has a dialog: every type whose EditProperties asks
// the installed CommandEditor.
std::span<const CommandDialog> CommandDialogTable();

// The dialog of `tag`'s type, or null.
const CommandDialog* FindCommandDialog(std::string_view tag);

}  // namespace tarn::editor
