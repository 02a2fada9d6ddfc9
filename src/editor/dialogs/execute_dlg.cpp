/*
 * Builds the dialog for a script command around a multi-line edit that handles Enter specially.
 * The constructor loads the script and leaves the remaining controls to ProgramDlg through
 * FinishWith. CommandBytes is the override through which the base class can read the script back,
 * and EditExecute hands the dialog to the shared EditProgram.
 */
#include "editor/dialogs/execute_dlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "commands/program_cmd.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/field_group.h"

namespace tarn::editor {

namespace {

// Leaves Enter to the dialog, whose default button is OK; Ctrl+Enter
// breaks the line instead.
class ScriptEdit : public ByteTextEdit {
  public:
    using ByteTextEdit::ByteTextEdit;

  protected:
    // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested. Other
    // keys keep the normal editing behaviour.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            ByteTextEdit::keyPressEvent(event);
        } else if (event->modifiers() & Qt::ControlModifier) {
            textCursor().insertBlock();
            ensureCursorVisible();
        } else {
            // An ignored key event passes on to the parent widgets and so reaches the dialog;
            // accepting it here would stop Enter from pressing OK.
            event->ignore();
        }
    }
};

}  // namespace

CExecuteDlg::CExecuteDlg(const CExecuteCmd& cmd, const DialogContext& context)
    : ProgramDlg(tr("Execute Properties"), context) {
    auto* group = new FieldGroup(tr("&Script"), this);
    mScript = new ScriptEdit(group);
    mScript->SetBytes(cmd.mCommand);
    mScript->setMinimumSize(340, 140);
    (new QVBoxLayout(group))->addWidget(mScript);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Execute a CMD script "), this));
    layout->addWidget(group, 1);
    FinishWith(layout, cmd, tr("&Continue immediately"));
}

std::string CExecuteDlg::CommandBytes() const { return mScript->Bytes(); }

int32_t EditExecute(CExecuteCmd& cmd, const DialogContext& context) {
    CExecuteDlg dialog(cmd, context);
    return EditProgram(dialog, cmd, context);
}

}  // namespace tarn::editor
