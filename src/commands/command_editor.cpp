/*
 * Holds the one editor that commands open for editing, null until Install; the pointer is not
 * owned, so the installer keeps the editor alive.
 */
#include "commands/command_editor.h"

#include "model/root_cmd.h"

namespace tarn {

namespace {
CommandEditor* gInstalledEditor = nullptr;
}  // namespace

CommandEditor* CommandEditor::Installed() { return gInstalledEditor; }

void CommandEditor::Install(CommandEditor* editor) { gInstalledEditor = editor; }

int32_t CRootCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
