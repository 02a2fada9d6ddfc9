// The editor's CommandEditor: opens the dialog that edit_dialogs.h gives
// the command's type.
#pragma once

#include "model/command_editor.h"

namespace tarn::editor {

class CScriptDoc;

class CommandDialogs : public CommandEditor {
  public:
    // Dialogs open over `doc`'s window (the run's window during a run) and
    // offer the names of its script.
    explicit CommandDialogs(CScriptDoc& doc) : mDoc(doc) {}

    // 0 without opening anything for a type that has no dialog.
    int32_t Edit(CBaseCmd& cmd) override;

  private:
    CScriptDoc& mDoc;
};

}  // namespace tarn::editor
