/*
 * Drives the shared base of the property dialogs through a small subclass with a single edit. A
 * click on OK asks the subclass's Validate: false keeps the dialog open, true closes it as
 * accepted. Refuse supplies the warning, the focus change and the false result in one call.
 */
#include "editor/dialogs/property_dlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_harness.h"

namespace tarn::editor::test {
namespace {

// Refuses OK while its edit is empty.
class NeedsTextDlg : public PropertyDlg {
  public:
    // The edit is in the layout before Finish is called, and Finish completes the dialog around
    // that layout.
    explicit NeedsTextDlg(const DialogContext& context)
        : PropertyDlg("Needs Text", context), edit(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout;
        layout->addWidget(edit);
        Finish(layout);
    }
    QLineEdit* edit;

  protected:
    // Refuse runs only when the edit is empty, and its false result becomes the result of
    // Validate.
    bool Validate() override { return !edit->text().isEmpty() || Refuse(edit, "Type something"); }
};

TEST_F(PropertyDialogTest, ARefusedOkWarnsFocusesTheControlAndStaysOpen) {
    NeedsTextDlg dialog(Context());
    ShowActive(dialog);
    // Puts the focus elsewhere first, so that finding it on the edit later proves that the refusal
    // moved it.
    dialog.OkButton()->setFocus();
    // Must be queued before the click, since the warning is shown and answered inside it.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_EQ(MessageBoxes::Shown().first().text, "Type something");
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog.edit->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    dialog.edit->setText("x");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, OkIsTheDefaultAndTheButtonsComeLastInTheTabOrder) {
    NeedsTextDlg dialog(Context());
    EXPECT_EQ(dialog.windowTitle(), "Needs Text");
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    EXPECT_EQ(dialog.OkButton()->text(), "OK");
    EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
    // The edit is followed by the widget that holds the buttons, not by the OK button itself.
    EXPECT_EQ(dialog.edit->nextInFocusChain(), dialog.OkButton()->parentWidget());
}

}  // namespace
}  // namespace tarn::editor::test
