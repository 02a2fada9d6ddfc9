// One entry per command dialog: opens it modally on the command and, on
// OK, writes the fields back (declaring the names the command names) and
// returns nonzero; Cancel changes nothing and returns 0.
#pragma once

#include <cstdint>

#include "model/command_classes.h"

class QWidget;

namespace tarn {
class CVariableStore;
}  // namespace tarn

namespace tarn::editor {

// The store whose names the dialogs offer and into which they declare.
struct DialogContext {
    QWidget* parent;
    CVariableStore& variables;
};

int32_t EditAlert(CAlertCmd& cmd, const DialogContext& context);
int32_t EditWrite(CWriteCmd& cmd, const DialogContext& context);
int32_t EditFileAction(CFileActionCmd& cmd, const DialogContext& context);
int32_t EditFileLoop(CFileLoopCmd& cmd, const DialogContext& context);
int32_t EditListLoop(CListLoopCmd& cmd, const DialogContext& context);
int32_t EditAssign(CAssignCmd& cmd, const DialogContext& context);
int32_t EditIf(CIfCmd& cmd, const DialogContext& context);
int32_t EditWhile(CWhileCmd& cmd, const DialogContext& context);
int32_t EditRun(CRunCmd& cmd, const DialogContext& context);
int32_t EditExecute(CExecuteCmd& cmd, const DialogContext& context);
int32_t EditExit(CExitCmd& cmd, const DialogContext& context);
int32_t EditFileInfo(CFileInfoCmd& cmd, const DialogContext& context);
int32_t EditSysInfo(CSysInfoCmd& cmd, const DialogContext& context);
int32_t EditComment(CCommentCmd& cmd, const DialogContext& context);
int32_t EditRegAccess(CRegAccessCmd& cmd, const DialogContext& context);
int32_t EditRegLoop(CRegLoopCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
