// The editor's CommandEditor: each command's property dialog.
#pragma once

#include "model/command_editor.h"

namespace tarn::editor {

class CScriptDoc;

class CommandDialogs : public CommandEditor {
  public:
    // Dialogs open over `doc`'s window (the run's window during a run) and
    // offer the names of its script.
    explicit CommandDialogs(CScriptDoc& doc) : mDoc(doc) {}

    int32_t Edit(CRootCmd& cmd) override;
    int32_t Edit(CAlertCmd& cmd) override;
    int32_t Edit(CWriteCmd& cmd) override;
    int32_t Edit(CFileActionCmd& cmd) override;
    int32_t Edit(CFileLoopCmd& cmd) override;
    int32_t Edit(CListLoopCmd& cmd) override;
    int32_t Edit(CAssignCmd& cmd) override;
    int32_t Edit(CIfCmd& cmd) override;
    int32_t Edit(CWhileCmd& cmd) override;
    int32_t Edit(CRunCmd& cmd) override;
    int32_t Edit(CExecuteCmd& cmd) override;
    int32_t Edit(CExitCmd& cmd) override;
    int32_t Edit(CFileInfoCmd& cmd) override;
    int32_t Edit(CSysInfoCmd& cmd) override;
    int32_t Edit(CCommentCmd& cmd) override;
    int32_t Edit(CRegAccessCmd& cmd) override;
    int32_t Edit(CRegLoopCmd& cmd) override;

  private:
    struct DialogContext Context() const;

    CScriptDoc& mDoc;
};

}  // namespace tarn::editor
