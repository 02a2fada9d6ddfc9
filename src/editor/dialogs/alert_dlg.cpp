/*
 * Builds the alert command's property dialog, runs it and stores the result. The constructor
 * copies the command's fields into the controls and does not change the command. Only after
 * acceptance does EditAlert call StoreInto and then declare the return variable. The icon and
 * button lists depend on their name tables standing in the order of the command's numeric values,
 * and the original numbers are kept for when a list has no entry to offer.
 */
#include "editor/dialogs/alert_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "commands/alert_cmd.h"
#include "commands/field_rules.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/length_limits.h"
#include "editor/dialogs/list_choice.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

namespace {

constexpr int kMaxTitle = 128;
constexpr int kMaxMessage = 2048;
constexpr int kPreviewSize = 32;

// In the order of CAlertCmd::Type; the last one, "None", has no picture.
constexpr std::array<std::string_view, 5> kIconNames{"Information", "Warning", "Error", "Question",
                                                     "None"};
// Indexed by the icon list's position, so an entry added or moved in kIconNames needs the same
// change here.
constexpr std::array kIconPictures{QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                   QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion};

// In the order of CAlertCmd::Buttons.
constexpr std::array<std::string_view, 4> kButtonNames{"OK", "OK/Cancel", "Yes/No",
                                                       "Yes/No/Cancel"};

}  // namespace

// The type and button values are remembered apart from the lists, because a list cannot show a
// number outside its table and StoreInto still has to give it back.
CAlertDlg::CAlertDlg(const CAlertCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Alert Properties"), context),
      mKeptType(cmd.mType),
      mKeptButtons(cmd.mButtons) {
    auto* titleGroup = new FieldGroup(tr("&Title displayed on Alert Dialog"), this);
    mTitle = new CVariableEdit(Variables(), titleGroup);
    mTitle->SetBytes(cmd.mTitle);
    LimitLength(*mTitle, kMaxTitle);
    (new QVBoxLayout(titleGroup))->addWidget(mTitle);

    auto* messageGroup = new FieldGroup(tr("&Message displayed on Alert Dialog"), this);
    mMessage = new CVariableEdit(Variables(), messageGroup);
    mMessage->SetBytes(cmd.mMessage);
    LimitLength(*mMessage, kMaxMessage);
    (new QVBoxLayout(messageGroup))->addWidget(mMessage);

    auto* iconGroup = new FieldGroup(tr("T&ype of Icon"), this);
    mIcon = MakeIndexList(kIconNames, cmd.mType, iconGroup);
    mPreview = new QLabel(iconGroup);
    mPreview->setFixedSize(kPreviewSize, kPreviewSize);
    // Called by hand for the first picture: the list got its index before the signal was
    // connected.
    ShowIcon(mIcon->currentIndex());
    connect(mIcon, &QComboBox::currentIndexChanged, this, &CAlertDlg::ShowIcon);
    auto* iconLayout = new QHBoxLayout(iconGroup);
    iconLayout->addWidget(mIcon, 1);
    iconLayout->addWidget(mPreview);

    auto* buttonsGroup = new FieldGroup(tr("&Buttons Available"), this);
    mButtons = MakeIndexList(kButtonNames, cmd.mButtons, buttonsGroup);
    (new QVBoxLayout(buttonsGroup))->addWidget(mButtons);

    auto* variableGroup = new FieldGroup(tr("&Return variable"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    mAutoCancel = new QCheckBox(tr("Auto&cancel script"), this);
    mAutoCancel->setChecked(cmd.mAutoCancel != 0);

    auto* layout = new QGridLayout;
    layout->addWidget(new QLabel(tr("Display a message to the user, and wait for a response "
                                    "before carrying on."),
                                 this),
                      0, 0, 1, 2);
    layout->addWidget(titleGroup, 1, 0, 1, 2);
    layout->addWidget(messageGroup, 2, 0, 1, 2);
    layout->addWidget(iconGroup, 3, 0);
    layout->addWidget(buttonsGroup, 3, 1);
    layout->addWidget(variableGroup, 4, 0);
    // Aligned to the bottom so that the box sits level with the lower part of the taller variable
    // group beside it.
    layout->addWidget(mAutoCancel, 4, 1, Qt::AlignBottom);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    Finish(layout);
}

void CAlertDlg::ShowIcon(int type) {
    // Position 4, "None", lies past the four pictures, and -1 is QComboBox's index for no entry;
    // both empty the preview. Positions 0 to 3 go on, so the cast to size_t below never sees a
    // negative number.
    if (type < 0 || type >= static_cast<int>(kIconPictures.size())) {
        mPreview->clear();
        return;
    }
    const QIcon icon =
        style()->standardIcon(kIconPictures[static_cast<size_t>(type)], nullptr, this);
    mPreview->setPixmap(icon.pixmap(kPreviewSize, kPreviewSize));
}

// Only the return variable is checked; the title and message pass as they are, empty or not.
bool CAlertDlg::Validate() { return mVariable->Check(kAlertVariableRule.Required()); }

void CAlertDlg::StoreInto(CAlertCmd& cmd) const {
    cmd.mTitle = mTitle->Bytes();
    cmd.mMessage = mMessage->Bytes();
    // Falls back to the remembered number when the list has no current entry, so pressing OK does
    // not replace an unknown type with a listed one.
    cmd.mType = ChosenIndex(*mIcon, mKeptType);
    cmd.mButtons = ChosenIndex(*mButtons, mKeptButtons);
    cmd.mVariable = mVariable->Name();
    // Normalised: a command that came with any nonzero value shows a ticked box and is stored as
    // 1.
    cmd.mAutoCancel = mAutoCancel->isChecked() ? 1 : 0;
}

// Returns 1 when the command was written to, even if the values are the same as before, and 0 when
// the dialog was cancelled.
int32_t EditAlert(CAlertCmd& cmd, const DialogContext& context) {
    CAlertDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Must follow StoreInto, because it reads the name from the command, which until then holds
    // the old one.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
