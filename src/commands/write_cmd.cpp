#include "commands/write_cmd.h"

#include "commands/command_editor.h"
#include "runtime/display_form.h"

namespace tarn {

std::string CWriteCmd::GetLabel() const { return "Write to file " + DisplayForm(mFile); }

int32_t CWriteCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CWriteCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("File", mFile);
    v.Text("Message", mMessage);
    v.Word("Append", mAppend);
    v.Word("Newline", mNewline);
}

}  // namespace tarn
