/*
 * Shows a script error and asks whether to terminate or continue. The constructor lays out the
 * message, the instructions and the buttons; Terminate accepts the dialog and Continue rejects it.
 * Ask runs the dialog and turns that result into a PromptAnswer.
 */
#include "editor/error_prompt_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/message_boxes.h"
#include "editor/text_codec.h"

namespace tarn::editor {

namespace {
QGroupBox* TextGroup(const QString& title, const QString& text, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* label = new QLabel(text, group);
    label->setWordWrap(true);
    // Without this, QLabel could take text containing tags for rich text and not show it as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(label);
    return group;
}
}  // namespace

CErrorPromptDlg::CErrorPromptDlg(const ErrorPrompt& prompt, QWidget* parent)
    : QDialog(parent),
      mTerminate(new QPushButton(tr("&Terminate"), this)),
      mContinue(new QPushButton(tr("&Continue"), this)),
      mDetails(new QPushButton(tr("&Details..."), this)) {
    setWindowTitle(ToDisplay(prompt.title));
    // Enter chooses Terminate unless the focus is on another button.
    mTerminate->setDefault(true);
    // When the prompt offers no choice the button is hidden rather than left out, so the layout
    // code is the same for both cases.
    mContinue->setVisible(prompt.ask);
    connect(mTerminate, &QPushButton::clicked, this, &QDialog::accept);
    connect(mContinue, &QPushButton::clicked, this, &QDialog::reject);
    // Converted once and captured by value, so the handler does not refer to `prompt`. Showing the
    // details leaves this dialog open.
    const QString details = ToDisplay(prompt.details);
    connect(mDetails, &QPushButton::clicked, this,
            [this, details] { MessageBoxes::Show(this, MessageIcon::Information, details); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mTerminate);
    buttons->addWidget(mContinue);
    buttons->addStretch(1);
    buttons->addWidget(mDetails);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextGroup(tr("Type of exception"), ToDisplay(prompt.message), this));
    layout->addWidget(TextGroup(tr("Options"), ToDisplay(prompt.instructions), this));
    layout->addLayout(buttons);
}

PromptAnswer CErrorPromptDlg::Ask(const ErrorPrompt& prompt, QWidget* parent) {
    CErrorPromptDlg dialog(prompt, parent);
    return dialog.exec() == QDialog::Accepted ? PromptAnswer::Terminate : PromptAnswer::Continue;
}

}  // namespace tarn::editor
