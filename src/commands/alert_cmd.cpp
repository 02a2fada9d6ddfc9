/*
 * Shows a message box with an expanded title and message, then turns the user's choice into a
 * variable's text and a run status. Execute drives the rest: small mapping functions translate the
 * stored numbers into the host's icon and button kinds and the host's answer back into text. The
 * stored numbers may be out of range, so the label and both mappings have a fallback.
 */
#include "commands/alert_cmd.h"

#include <array>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/archive.h"
#include "model/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/script.h"

namespace tarn {

namespace {
// The label's first word for each Type.
constexpr std::array<const char*, 5> kKindNames{"Information", "Warning", "Error", "Query",
                                                "Message"};
}  // namespace

// The range test comes before the cast, since a negative type would become a huge index. Type 3
// gives "Query: " and the message; type 7 gives just ": " and the message.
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

// Any other name returns false before the archive is touched, so its value is still unread. A
// nonzero ShowCancel becomes BUTTONS_OK_CANCEL, zero BUTTONS_OK.
bool CAlertCmd::ReadLegacyPair(std::string_view name, Archive& ar) {
    if (name != "ShowCancel") return false;
    mButtons = ar.ReadWord() != 0 ? BUTTONS_OK_CANCEL : BUTTONS_OK;
    return true;
}

namespace {

MessageIcon IconOf(int32_t type) {
    switch (type) {
        case CAlertCmd::TYPE_INFORMATION:
            return MessageIcon::Information;
        case CAlertCmd::TYPE_WARNING:
            return MessageIcon::Warning;
        case CAlertCmd::TYPE_ERROR:
            return MessageIcon::Stop;
        case CAlertCmd::TYPE_QUESTION:
            return MessageIcon::Question;
        default:
            return MessageIcon::None;
    }
}

MessageButtons ButtonsOf(int32_t buttons) {
    switch (buttons) {
        case CAlertCmd::BUTTONS_OK_CANCEL:
            return MessageButtons::OkCancel;
        case CAlertCmd::BUTTONS_YES_NO:
            return MessageButtons::YesNo;
        case CAlertCmd::BUTTONS_YES_NO_CANCEL:
            return MessageButtons::YesNoCancel;
        default:
            return MessageButtons::Ok;
    }
}

const char* AnswerText(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return "Ok";
        case MessageAnswer::Cancel:
            return "Cancel";
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::None:
            break;
    }
    // Reached for None, which Execute has already handled before it asks for a text.
    return "";
}

}  // namespace

RunStatus CAlertCmd::Execute(CScript& script) {
    const std::string message = script.ExpandText(mMessage);
    const std::string title = script.ExpandText(mTitle);
    const MessageAnswer answer =
        script.Host()->AskMessage(message, title, IconOf(mType), ButtonsOf(mButtons));
    if (answer == MessageAnswer::None) return script.EndUnanswered(message, *this);
    // Stored before the cancel test, so the variable holds "Cancel" even when the run then ends.
    // An unanswered question has returned above and leaves the variable as it was.
    if (!mVariable.empty()) script.Variables().SetValue(mVariable, AnswerText(answer));
    // Cancel ends the run only if ReportUserAbort also returns true; otherwise the script goes on
    // with the next status, RUN_OK.
    if (mAutoCancel != 0 && answer == MessageAnswer::Cancel && script.ReportUserAbort(*this)) {
        return RUN_USER_ABORT;
    }
    return RUN_OK;
}

namespace {

constexpr FieldCheck kAlertFields[] = {checks::Check<&CAlertCmd::mVariable>(kAlertVariableRule)};

}  // namespace

// Title and Message are the texts Execute expands; Variable is passed on as written, so it counts
// only as a name. Keep these lists in step with Execute.
const CommandChecks CAlertCmd::kChecks{kAlertFields,
                                       &checks::Fields<&CAlertCmd::mTitle, &CAlertCmd::mMessage>,
                                       &checks::Fields<&CAlertCmd::mVariable>};

}  // namespace tarn
