/*
 * Gives the root command its behaviour: executing it runs its children through RunChildren,
 * editing goes to the installed editor, and its settings are offered to a PropertyVisitor one by
 * one.
 */
#include "model/root_cmd.h"

#include "model/child_loop.h"
#include "model/command_editor.h"

namespace tarn {

RunStatus CRootCmd::Execute(CScript& script) { return RunChildren(*this, script); }

int32_t CRootCmd::EditProperties() { return EditWithInstalledEditor(*this); }

std::string CRootCmd::GetLabel() const { return "Script"; }

std::string_view CRootCmd::Tag() const { return "Root"; }

// Each setting is named by its member path, so a field added to a nested struct stays unknown to
// visitors until it gets a line here.
void CRootCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("mProgress.AutoStatus", mProgress.AutoStatus);
    v.Word("mProgress.Progress", mProgress.Progress);
    v.Word("mProgress.Status", mProgress.Status);
    v.Text("mProgress.Caption", mProgress.Caption);
    v.Word("mProgress.Cancel", mProgress.Cancel);
    v.Word("mError.UserAbort", mError.UserAbort);
    v.Word("mError.ProgramError", mError.ProgramError);
    v.Word("mError.SystemError", mError.SystemError);
    v.Word("mError.Exit", mError.Exit);
    v.Text("mVersion.Version", mVersion.Version);
    v.Text("mVersion.Description", mVersion.Description);
    v.Word("mShowOkAtEnd", mShowOkAtEnd);
}

}  // namespace tarn
