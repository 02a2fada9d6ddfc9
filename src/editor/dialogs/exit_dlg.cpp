/*
 * Shows a fixed text for a command without properties; the command object is neither read nor
 * written.
 */
#include "editor/dialogs/exit_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tarn::editor {

CExitDlg::CExitDlg(const DialogContext& context) : PropertyDlg(tr("Exit Properties"), context) {
    auto* group = new QGroupBox(this);
    auto* text = new QLabel(tr("Exit causes the script to end immediately. The Exit command has "
                               "no properties to set up."),
                            group);
    // Unwrapped, the label would ask for the width of its whole text on one line.
    text->setWordWrap(true);
    (new QVBoxLayout(group))->addWidget(text);
    auto* layout = new QVBoxLayout;
    layout->addWidget(group);
    setMinimumWidth(340);
    Finish(layout);
}

// Nothing to store: OK and Cancel differ only in what they answer.
int32_t EditExit(CExitCmd&, const DialogContext& context) {
    CExitDlg dialog(context);
    // Closing the dialog with Escape counts as Cancel and gives 0.
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace tarn::editor
