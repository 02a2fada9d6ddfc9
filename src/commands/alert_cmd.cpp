#include "commands/alert_cmd.h"

#include <array>

#include "commands/command_editor.h"
#include "model/archive.h"
#include "runtime/display_form.h"

namespace tarn {

namespace {
// The label's first word for each Type.
constexpr std::array<const char*, 5> kKindNames{"Information", "Warning", "Error", "Query",
                                                "Message"};
}  // namespace

std::string CAlertCmd::GetLabel() const {
    const bool known = mType >= 0 && mType < static_cast<int32_t>(kKindNames.size());
    return std::string(known ? kKindNames[static_cast<size_t>(mType)] : "") + ": " +
           DisplayForm(mMessage);
}

int32_t CAlertCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CAlertCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("Title", mTitle);
    v.Text("Message", mMessage);
    v.Word("Type", mType);
    v.Word("Buttons", mButtons);
    v.Text("Variable", mVariable);
    v.Word("AutoCancel", mAutoCancel);
}

bool CAlertCmd::ReadLegacyPair(std::string_view name, CArchive& ar) {
    if (name != "ShowCancel") return false;
    mButtons = ar.ReadWord() != 0 ? BUTTONS_OK_CANCEL : BUTTONS_OK;
    return true;
}

}  // namespace tarn
