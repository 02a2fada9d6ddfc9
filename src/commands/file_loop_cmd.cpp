#include "commands/file_loop_cmd.h"

#include "commands/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/variable_store.h"

namespace tarn {

std::string CFileLoopCmd::GetLabel() const {
    const std::string where = " " + DisplayForm(mFileSpec.empty() ? "*.*" : mFileSpec) + " in " +
                              DisplayForm(mFolder.empty() ? "current folder" : mFolder);
    switch (mMode) {
        case MODE_FILES: return "For all files" + where;
        case MODE_FOLDERS: return "For all folders" + where;
        case MODE_VOLUMES: return "For all volumes";
        default: return {};
    }
}

int32_t CFileLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CFileLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("FileSpec", mFileSpec);
    v.Text("Folder", mFolder);
    v.Text("Variable", mVariable);
    v.Word("SubFolders", mSubFolders);
    v.Word("Mode", mMode);
}

void CFileLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

}  // namespace tarn
