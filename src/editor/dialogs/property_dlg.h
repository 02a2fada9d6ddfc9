// PropertyDlg: what every command's property dialog shares. A dialog
// is built from the command's fields (it works on copies), checks its
// fields when OK is pressed and, on a refusal, shows the message, puts the
// focus on the control at fault and stays open. The command is written
// only after exec() returned Accepted, by the dialog's StoreInto:
//
//     int32_t EditAssign(CAssignCmd& cmd, const DialogContext& context) {
//         CAssignDlg dialog(cmd, context);
//         if (dialog.exec() != QDialog::Accepted) return 0;
//         dialog.StoreInto(cmd);
//         context.variables.Declare(cmd.mVariable);
//         return 1;
//     }
#pragma once

#include <QDialog>
#include <QLabel>
#include <string_view>

#include "commands/field_rules.h"
#include "editor/dialogs/edit_dialogs.h"
#include "model/message_sink.h"

class QLayout;
class QPushButton;

namespace tarn::editor {

class PropertyDlg : public QDialog {
    Q_OBJECT
  public:
    // OK: closes the dialog only when Validate() agrees.
    void accept() override;

    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

  protected:
    PropertyDlg(const QString& title, const DialogContext& context);

    // Lays out `body` above the OK and Cancel buttons. Call it once, at the
    // end of the constructor, so that the buttons come last in the tab order.
    void Finish(QLayout* body);
    // The checks of OK; true lets the dialog close.
    virtual bool Validate() { return true; }
    // A refusal in Validate(): shows `message` (a warning unless `icon`
    // says otherwise), puts the focus on `control` and returns false.
    bool Refuse(QWidget* control, std::string_view message,
                MessageIcon icon = MessageIcon::Warning);
    // A text field's rule: refuses an empty `value` with the rule's words.
    bool RequireText(QWidget* control, const FieldRule& rule, std::string_view value);

    const DialogContext& Context() const { return mContext; }
    CVariableStore& Variables() const { return mContext.variables; }

  private:
    DialogContext mContext;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
};

// A label whose mnemonic ('&') puts the focus on `buddy`.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);
// A label for a user's text: shown as plain text, never as markup.
QLabel* PlainLabel(const QString& text, QWidget* parent);

}  // namespace tarn::editor
