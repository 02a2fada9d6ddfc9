// The seam through which commands open their property dialogs: the editor
// installs an implementation at start-up; without one, EditProperties
// returns 0.
#pragma once

#include <cstdint>

#include "model/command_classes.h"

namespace tarn {

class CommandEditor {
  public:
    virtual ~CommandEditor() = default;
    // Each returns nonzero when the dialog closed with OK and the command's
    // fields were updated.
    virtual int32_t Edit(CRootCmd& cmd) = 0;
    virtual int32_t Edit(CAlertCmd& cmd) = 0;
    virtual int32_t Edit(CWriteCmd& cmd) = 0;
    virtual int32_t Edit(CFileActionCmd& cmd) = 0;
    virtual int32_t Edit(CFileLoopCmd& cmd) = 0;
    virtual int32_t Edit(CListLoopCmd& cmd) = 0;
    virtual int32_t Edit(CAssignCmd& cmd) = 0;
    virtual int32_t Edit(CIfCmd& cmd) = 0;
    virtual int32_t Edit(CWhileCmd& cmd) = 0;
    virtual int32_t Edit(CRunCmd& cmd) = 0;
    virtual int32_t Edit(CExecuteCmd& cmd) = 0;
    virtual int32_t Edit(CExitCmd& cmd) = 0;
    virtual int32_t Edit(CFileInfoCmd& cmd) = 0;
    virtual int32_t Edit(CSysInfoCmd& cmd) = 0;
    virtual int32_t Edit(CCommentCmd& cmd) = 0;
    virtual int32_t Edit(CRegAccessCmd& cmd) = 0;
    virtual int32_t Edit(CRegLoopCmd& cmd) = 0;

    // The editor in use, or null; not owned.
    static CommandEditor* Installed();
    static void Install(CommandEditor* editor);
};

// EditProperties of every command class.
template <typename Command>
int32_t EditWithInstalledEditor(Command& cmd) {
    CommandEditor* editor = CommandEditor::Installed();
    return editor != nullptr ? editor->Edit(cmd) : 0;
}

}  // namespace tarn
