// Dialogs not built yet: each entry here is replaced by its dialog's file.
#include "editor/dialogs/edit_dialogs.h"

namespace tarn::editor {

// Returning 0 matches what the working editors return when their dialog is not accepted: the
// command is untouched and no variable is declared. The parameters have no names because nothing
// reads them.
int32_t EditAlert(CAlertCmd&, const DialogContext&) { return 0; }
int32_t EditWrite(CWriteCmd&, const DialogContext&) { return 0; }
int32_t EditFileAction(CFileActionCmd&, const DialogContext&) { return 0; }
int32_t EditFileLoop(CFileLoopCmd&, const DialogContext&) { return 0; }
int32_t EditRun(CRunCmd&, const DialogContext&) { return 0; }
int32_t EditExecute(CExecuteCmd&, const DialogContext&) { return 0; }
int32_t EditFileInfo(CFileInfoCmd&, const DialogContext&) { return 0; }
int32_t EditSysInfo(CSysInfoCmd&, const DialogContext&) { return 0; }
int32_t EditRegAccess(CRegAccessCmd&, const DialogContext&) { return 0; }
int32_t EditRegLoop(CRegLoopCmd&, const DialogContext&) { return 0; }

}  // namespace tarn::editor
