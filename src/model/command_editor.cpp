/*
 * Keeps the current editor in one file-local pointer.
 */
#include "model/command_editor.h"

namespace tarn {

namespace {
CommandEditor* gInstalledEditor = nullptr;
}  // namespace

CommandEditor* CommandEditor::Installed() { return gInstalledEditor; }

// The previous editor is not deleted; null uninstalls.
void CommandEditor::Install(CommandEditor* editor) { gInstalledEditor = editor; }

}  // namespace tarn
