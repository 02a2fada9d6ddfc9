/*
 * Routes each command type to its own property dialog through overloads of Edit. The overloads
 * build a context from the document and hand it, with the command, to a free function that runs
 * the dialog. The root command differs: it goes to the script's properties sheet with a parent
 * window alone. Results are passed on unchanged; for the alert, assign and comment dialogs, 1
 * means the command was written to and 0 that it was left as it was.
 */
#include "editor/command_dialogs.h"

#include "editor/dialogs/edit_dialogs.h"
#include "editor/script_doc.h"
#include "editor/script_properties_sheet.h"

namespace tarn::editor {

// Built anew at each call and not stored, because the document's dialog parent can differ from one
// call to the next.
DialogContext CommandDialogs::Context() const {
    return DialogContext{mDoc.DialogParent(), mDoc.Script().Variables()};
}

int32_t CommandDialogs::Edit(CRootCmd& cmd) {
    return ScriptPropertiesSheet::Edit(cmd, mDoc.DialogParent());
}
int32_t CommandDialogs::Edit(CAlertCmd& cmd) { return EditAlert(cmd, Context()); }
int32_t CommandDialogs::Edit(CWriteCmd& cmd) { return EditWrite(cmd, Context()); }
int32_t CommandDialogs::Edit(CFileActionCmd& cmd) { return EditFileAction(cmd, Context()); }
int32_t CommandDialogs::Edit(CFileLoopCmd& cmd) { return EditFileLoop(cmd, Context()); }
int32_t CommandDialogs::Edit(CListLoopCmd& cmd) { return EditListLoop(cmd, Context()); }
int32_t CommandDialogs::Edit(CAssignCmd& cmd) { return EditAssign(cmd, Context()); }
int32_t CommandDialogs::Edit(CIfCmd& cmd) { return EditIf(cmd, Context()); }
int32_t CommandDialogs::Edit(CWhileCmd& cmd) { return EditWhile(cmd, Context()); }
int32_t CommandDialogs::Edit(CRunCmd& cmd) { return EditRun(cmd, Context()); }
int32_t CommandDialogs::Edit(CExecuteCmd& cmd) { return EditExecute(cmd, Context()); }
int32_t CommandDialogs::Edit(CExitCmd& cmd) { return EditExit(cmd, Context()); }
int32_t CommandDialogs::Edit(CFileInfoCmd& cmd) { return EditFileInfo(cmd, Context()); }
int32_t CommandDialogs::Edit(CSysInfoCmd& cmd) { return EditSysInfo(cmd, Context()); }
int32_t CommandDialogs::Edit(CCommentCmd& cmd) { return EditComment(cmd, Context()); }
int32_t CommandDialogs::Edit(CRegAccessCmd& cmd) { return EditRegAccess(cmd, Context()); }
int32_t CommandDialogs::Edit(CRegLoopCmd& cmd) { return EditRegLoop(cmd, Context()); }

}  // namespace tarn::editor
