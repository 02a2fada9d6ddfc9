// Cancel, by its button or by Esc, changes nothing and declares nothing,
// whatever was changed in the dialog; OK after the same changes stores
// them, so that the changes are ones the dialog would store.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <map>

#include "dialog_harness.h"
#include "dialog_table.h"

namespace tarn::editor::test {
namespace {

// Whether the suite knows the kind of `widget`: one it changes below, a
// button that holds no value, or a part of another control. A control of
// another kind would be left as it is and its Cancel go unchecked.
bool KnownKind(const QWidget& widget) {
    for (const QWidget* part = widget.parentWidget(); part != nullptr;
         part = part->parentWidget()) {
        if (qobject_cast<const QComboBox*>(part) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(part) != nullptr ||
            qobject_cast<const QPlainTextEdit*>(part) != nullptr) {
            return true;
        }
    }
    return qobject_cast<const QTabBar*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QCheckBox*>(&widget) != nullptr ||
           qobject_cast<const QRadioButton*>(&widget) != nullptr ||
           qobject_cast<const QSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QPushButton*>(&widget) != nullptr ||
           qobject_cast<const QToolButton*>(&widget) != nullptr;
}

// Changes every control the user can change: the tab first, since a tab
// may refill a list, then each list, text, check box, spin box and radio
// group. Fails on a control of a kind it does not know.
void ChangeEveryControl(QDialog& dialog) {
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && !KnownKind(*widget)) {
            ADD_FAILURE() << "no change for a " << widget->metaObject()->className() << " of "
                          << dialog.windowTitle().toStdString();
        }
    }
    for (QTabBar* tabs : dialog.findChildren<QTabBar*>()) {
        tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
    }
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        if (list->isEditable()) {
            list->setEditText(list->currentText() + "x");
        } else if (list->count() > 1) {
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        }
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr &&
            qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr)
            edit->setText(edit->text() + "x");
    }
    for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
        box->setValue(box->value() < box->maximum() ? box->value() + 1 : box->minimum());
    }
    for (QPlainTextEdit* edit : dialog.findChildren<QPlainTextEdit*>()) {
        edit->setPlainText(edit->toPlainText() + "\nx");
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    std::map<const QObject*, QRadioButton*> unchecked;  // one per group
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        const QObject* group = radio->group() != nullptr
                                   ? static_cast<const QObject*>(radio->group())
                                   : radio->parentWidget();
        if (!radio->isChecked() && unchecked.count(group) == 0) unchecked[group] = radio;
    }
    for (const auto& [group, radio] : unchecked) radio->setChecked(true);
}

enum class Close { CancelButton, EscapeKey, OkButton };

struct CloseCase {
    const char* name;
    Close close;
};

const CloseCase kCloseCases[] = {
    {"cancel_button", Close::CancelButton},
    {"escape_key", Close::EscapeKey},
    {"ok_button", Close::OkButton},
};

class DialogCancelTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<std::tuple<DialogRow, CloseCase>> {};

// The same changes are made for each way of closing. The OK case shows that they alter the stored
// bytes, without which an unchanged record after Cancel or Esc would prove nothing.
TEST_P(DialogCancelTest, OnlyOkStoresTheChanges) {
    const auto& [row, closeCase] = GetParam();
    std::unique_ptr<PropertyRecord> subject = row.make();
    const std::string before = StoredBytes(*subject);
    const Close close = closeCase.close;
    // The returned timer must live until the edit call returns, since destroying it would stop the
    // watch and leave the modal dialog unanswered.
    auto answer = AnswerModalOf<PropertyDlg>([close](PropertyDlg* dialog) {
        ChangeEveryControl(*dialog);
        switch (close) {
            case Close::CancelButton:
                dialog->CancelButton()->click();
                break;
            case Close::EscapeKey:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case Close::OkButton:
                dialog->OkButton()->click();
                break;
        }
    });
    // Queued before the edit, so that a refusal gets its answer at once. The message is still
    // logged, and the check of the shown texts then fails. An unused answer is cleared in
    // TearDown.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);  // in case OK refuses
    const int32_t result = row.edit(*subject, Context());
    if (close == Close::OkButton) {
        EXPECT_TRUE(ShownTexts().isEmpty());
        EXPECT_NE(result, 0);
        EXPECT_NE(StoredBytes(*subject), before) << "the changes made are none the dialog stores";
        return;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(StoredBytes(*subject), before);
    // A variable name typed into the dialog must not have reached the store either.
    EXPECT_TRUE(variables.Empty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCancelTest,
                         ::testing::Combine(::testing::ValuesIn(DialogsWithARecord()),
                                            ::testing::ValuesIn(kCloseCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tarn::editor::test
