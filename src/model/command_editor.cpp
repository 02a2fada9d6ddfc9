/*
 * Keeps the installed editor in one plain global pointer; Install overwrites it without deleting
 * the previous editor, and null uninstalls.
 */
#include "model/command_editor.h"

namespace tarn {

namespace {
CommandEditor* gInstalledEditor = nullptr;
}  // namespace

CommandEditor* CommandEditor::Installed() { return gInstalledEditor; }

void CommandEditor::Install(CommandEditor* editor) { gInstalledEditor = editor; }

int32_t EditWithInstalledEditor(CBaseCmd& cmd) {
    return gInstalledEditor != nullptr ? gInstalledEditor->Edit(cmd) : 0;
}

}  // namespace tarn
