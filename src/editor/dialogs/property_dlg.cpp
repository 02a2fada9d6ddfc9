/*
 * Runs the OK and Cancel cycle for property dialogs and supplies their labels. OK goes through
 * accept, which asks the virtual Validate and closes the dialog only if it agrees; a derived
 * Validate can report a bad field through Refuse or RequireText, whose false result travels back
 * and keeps the dialog open.
 */
#include "editor/dialogs/property_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/message_boxes.h"
#include "editor/text_codec.h"

namespace tarn::editor {

PropertyDlg::PropertyDlg(const QString& title, const DialogContext& context)
    : QDialog(context.parent), mContext(context) {
    setWindowTitle(title);
}

void PropertyDlg::Finish(QLayout* body) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mOk = buttons->button(QDialogButtonBox::Ok);
    mCancel = buttons->button(QDialogButtonBox::Cancel);
    // Some platform themes say "&OK" and "&Cancel", whose mnemonics would
    // clash with the dialogs' own.
    mOk->setText(tr("OK"));
    mCancel->setText(tr("Cancel"));
    mOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PropertyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Passing this makes the new layout the dialog's own, and body becomes its child; a widget
    // takes only one such layout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
}

void PropertyDlg::accept() {
    if (Validate()) QDialog::accept();
}

bool PropertyDlg::Refuse(QWidget* control, std::string_view message, MessageIcon icon) {
    MessageBoxes::Show(this, icon, ToDisplay(std::string(message)));
    control->setFocus();
    return false;
}

bool PropertyDlg::RequireText(QWidget* control, const FieldRule& rule, std::string_view value) {
    // Refuse runs only when the rule fails, and its false becomes the result.
    return Passes(rule, value) || Refuse(control, rule.refusal, MessageIcon::None);
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The default format detects rich text, so a value containing tags would lose them on screen.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace tarn::editor
