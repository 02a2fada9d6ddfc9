/*
 * Finds a dialog by the command's tag and runs it with the document's parent window and its
 * script's variables.
 */
#include "editor/command_dialogs.h"

#include "editor/dialogs/edit_dialogs.h"
#include "editor/script_doc.h"
#include "model/base_cmd.h"

namespace tarn::editor {

int32_t CommandDialogs::Edit(CBaseCmd& cmd) {
    const CommandDialog* dialog = FindCommandDialog(cmd.Tag());
    if (dialog == nullptr) return 0;
    return dialog->edit(cmd, DialogContext{mDoc.DialogParent(), mDoc.Script().Variables()});
}

}  // namespace tarn::editor
