#include "editor/dialogs/exit_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "commands/exit_cmd.h"

namespace tarn::editor {

CExitDlg::CExitDlg(const CExitCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Exit Properties"), context) {
    auto* group = new QGroupBox(this);
    auto* text = new QLabel(tr("Exit causes the script to end immediately."), group);
    text->setWordWrap(true);
    mFailed = new QCheckBox(tr("End the script as &failed"), group);
    mFailed->setChecked(cmd.mFailed != 0);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addWidget(mFailed);
    auto* layout = new QVBoxLayout;
    layout->addWidget(group);
    setMinimumWidth(340);
    Finish(layout);
}

void CExitDlg::StoreInto(CExitCmd& cmd) const { cmd.mFailed = mFailed->isChecked() ? 1 : 0; }

int32_t EditExit(CExitCmd& cmd, const DialogContext& context) {
    CExitDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    return 1;
}

}  // namespace tarn::editor
