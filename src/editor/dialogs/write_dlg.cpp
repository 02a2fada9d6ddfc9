/*
 * Lets the user edit a command that writes a message to a file: the file name, create or append,
 * the text and a final newline. The constructor copies the command's fields into the controls,
 * Validate checks the file name when OK is pressed, and StoreInto copies the controls back.
 * EditWrite ties these together, so a cancelled dialog leaves the command as it was.
 */
#include "editor/dialogs/write_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/write_cmd.h"
#include "editor/dialogs/browse_button.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/length_limits.h"
#include "editor/dialogs/option_button.h"
#include "editor/dialogs/path_browser.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor {

namespace {
constexpr int kMaxFile = 2048;
constexpr int kMaxMessage = 65535;
}  // namespace

CWriteDlg::CWriteDlg(const CWriteCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Write Properties"), context) {
    auto* fileGroup = new FieldGroup(tr("&File"), this);
    mFile = new CVariableEdit(Variables(), fileGroup);
    mFile->SetBytes(cmd.mFile);
    LimitLength(*mFile, kMaxFile);
    mBrowse = MakeBrowseButton(
        *mFile, [] { return int32_t{CPathBrowser::KIND_FILE}; }, fileGroup);
    // Both buttons have fileGroup as parent, which makes Qt treat them as one exclusive choice. A
    // nonzero mAppend selects the second, zero the first.
    mCreate = new OptionButton(tr("Always &create a new file"), fileGroup);
    mAppend = new OptionButton(tr("&Append to existing file"), fileGroup);
    (cmd.mAppend != 0 ? mAppend : mCreate)->setChecked(true);
    auto* fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(mFile, 0, 0);
    fileLayout->addWidget(mBrowse, 0, 1);
    fileLayout->addWidget(mCreate, 1, 0, 1, 2);
    fileLayout->addWidget(mAppend, 2, 0, 1, 2);

    auto* messageGroup = new FieldGroup(tr("&Message"), this);
    mMessage = new VariableTextEdit(Variables(), messageGroup);
    mMessage->SetBytes(cmd.mMessage);
    LimitLength(*mMessage, kMaxMessage);
    mMessage->setMinimumSize(340, 120);
    mNewline = new QCheckBox(tr("Add &Newline to end of message"), messageGroup);
    mNewline->setChecked(cmd.mNewline != 0);
    auto* messageLayout = new QVBoxLayout(messageGroup);
    messageLayout->addWidget(mMessage, 1);
    messageLayout->addWidget(mNewline);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Write a message to a disk file."), this));
    layout->addWidget(fileGroup);
    // The stretch of 1 gives extra height to the message when the dialog grows; the file group has
    // none.
    layout->addWidget(messageGroup, 1);
    Finish(layout);
}

// The file name is the one required field; an empty message is accepted.
bool CWriteDlg::Validate() { return RequireText(mFile, kWriteFileRule, mFile->Bytes()); }

// The flags are stored as 0 or 1, so a command opened with mAppend 5 comes back with 1.
void CWriteDlg::StoreInto(CWriteCmd& cmd) const {
    cmd.mFile = mFile->Bytes();
    cmd.mMessage = mMessage->Bytes();
    cmd.mAppend = mAppend->isChecked() ? 1 : 0;
    cmd.mNewline = mNewline->isChecked() ? 1 : 0;
}

int32_t EditWrite(CWriteCmd& cmd, const DialogContext& context) {
    CWriteDlg dialog(cmd, context);
    // Returning before StoreInto keeps the command unchanged, and 0 tells the caller so.
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    return 1;
}

}  // namespace tarn::editor
