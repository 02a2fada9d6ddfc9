/*
 * Maps the tag of a command to the function that opens its property dialog. Each row is made from
 * a command class and its typed edit function, wrapped so that all rows share one signature. A
 * caller finds the row by the command's tag and calls its function with that same command.
 */
#include "editor/dialogs/edit_dialogs.h"

#include <algorithm>
#include <array>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/while_cmd.h"
#include "commands/write_cmd.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/condition_test_dlg.h"
#include "editor/dialogs/execute_dlg.h"
#include "editor/dialogs/exit_dlg.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/list_loop_dlg.h"
#include "editor/dialogs/reg_access_dlg.h"
#include "editor/dialogs/reg_loop_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/sys_info_dlg.h"
#include "editor/dialogs/write_dlg.h"
#include "editor/script_properties_sheet.h"
#include "model/root_cmd.h"

namespace tarn::editor {

namespace {

// Gives the sheet the signature the other edit functions have; of the context it uses just the
// parent window.
int32_t EditScriptProperties(CRootCmd& cmd, const DialogContext& context) {
    return ScriptPropertiesSheet::Edit(cmd, context.parent);
}

template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(CBaseCmd& cmd, const DialogContext& context) {
    // The cast is unchecked: `cmd` must really be a Command, which holds when the row was looked
    // up by the tag of `cmd` itself.
    return Edit(static_cast<Command&>(cmd), context);
}

// The row takes its tag from the class itself, so that no row can hand one
// class's command to another class's dialog.
template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
CommandDialog DialogOf() {
    // A temporary command is built just to ask for its tag.
    return {Command().Tag(), &EditAs<Command, Edit>};
}

const auto& Rows() {
    // Built on the first call and kept until the program ends, so spans and row pointers handed
    // out stay valid. A new command with a dialog needs a row here to be found.
    static const auto rows = std::to_array<CommandDialog>({
        DialogOf<CRootCmd, EditScriptProperties>(),
        DialogOf<CAlertCmd, EditAlert>(),
        DialogOf<CAssignCmd, EditAssign>(),
        DialogOf<CCommentCmd, EditComment>(),
        DialogOf<CExitCmd, EditExit>(),
        DialogOf<CFileActionCmd, EditFileAction>(),
        DialogOf<CFileInfoCmd, EditFileInfo>(),
        DialogOf<CFileLoopCmd, EditFileLoop>(),
        DialogOf<CListLoopCmd, EditListLoop>(),
        DialogOf<CIfCmd, EditIf>(),
        DialogOf<CRunCmd, EditRun>(),
        DialogOf<CWhileCmd, EditWhile>(),
        DialogOf<CWriteCmd, EditWrite>(),
        DialogOf<CRegAccessCmd, EditRegAccess>(),
        DialogOf<CRegLoopCmd, EditRegLoop>(),
        DialogOf<CSysInfoCmd, EditSysInfo>(),
        DialogOf<CExecuteCmd, EditExecute>(),
    });
    return rows;
}

}  // namespace

std::span<const CommandDialog> CommandDialogTable() { return Rows(); }

// Compares tags exactly, including case, and gives null for a tag without a row, so callers must
// check before using the result.
const CommandDialog* FindCommandDialog(std::string_view tag) {
    const auto& rows = Rows();
    const auto* row = std::find_if(rows.begin(), rows.end(),
                                   [tag](const CommandDialog& r) { return r.tag == tag; });
    return row != rows.end() ? row : nullptr;
}

}  // namespace tarn::editor
