// An Alt+letter that is no active mnemonic (no control has it, or its
// control is disabled) types nothing: a keystroke meant as a command must
// not change a path or a name.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/list_loop_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/list_loop_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

// A dialog, the control that has the focus, and how to read its text.
struct Typing {
    // Owns the dialog and with it the control that `focus` points to, so `focus` is valid only as
    // long as this object lives.
    std::unique_ptr<QDialog> dialog;
    QWidget* focus;
    // Must fit the real class of `focus`, because the readers below cast without a check.
    QString (*text)(QWidget*);
};

QString LineText(QWidget* edit) { return static_cast<QLineEdit*>(edit)->text(); }
QString BlockText(QWidget* edit) { return static_cast<QPlainTextEdit*>(edit)->toPlainText(); }
QString ComboText(QWidget* combo) { return static_cast<QComboBox*>(combo)->currentText(); }

// `open` is a plain function pointer, so the lambdas in the table can capture nothing and get the
// context as an argument. `letter` must be a capital, since the test derives the small letter from
// it.
struct KeyCase {
    const char* name;
    Typing (*open)(const DialogContext&);
    char letter;
};

const KeyCase kKeys[] = {
    {"letter_of_no_control_in_an_edit",
     [](const DialogContext& c) {
         auto dialog = std::make_unique<CCommentDlg>(CCommentCmd(), c);
         // Taken before the move below: the members of a braced list are evaluated in order, so
         // inside it `dialog` would already be null. The control itself does not move.
         QWidget* focus = dialog->Comment();
         return Typing{std::move(dialog), focus, LineText};
     },
     'Q'},
    {"letter_of_a_disabled_button_in_a_path",
     [](const DialogContext& c) {
         CFileInfoCmd size;
         // This kind of information is what leaves the date button disabled. The check below
         // confirms that, as the case would otherwise test an active mnemonic.
         size.mInfoType = CFileInfoCmd::INFO_SIZE;
         auto dialog = std::make_unique<CFileInfoDlg>(size, c);
         EXPECT_FALSE(dialog->DateTimeButton(CFileInfoCmd::DATETIME_DATE)->isEnabled());
         QWidget* focus = dialog->Item();
         return Typing{std::move(dialog), focus, LineText};
     },
     'D'},
    {"letter_of_no_control_in_a_list",
     [](const DialogContext& c) {
         auto dialog = std::make_unique<CListLoopDlg>(CListLoopCmd(), c);
         QWidget* focus = dialog->List();
         return Typing{std::move(dialog), focus, BlockText};
     },
     'Q'},
    {"letter_of_no_control_in_a_variable_name",
     [](const DialogContext& c) {
         auto dialog = std::make_unique<CAssignDlg>(CAssignCmd(), c);
         QWidget* focus = dialog->Variable();
         return Typing{std::move(dialog), focus, ComboText};
     },
     'Q'},
};

class UnusedAltKeyTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<KeyCase> {};

TEST_P(UnusedAltKeyTest, TypesNothingWhereAPlainLetterTypes) {
    const KeyCase& c = GetParam();
    Typing typing = c.open(Context());
    // Focus works only in an active window, so the dialog is shown before setFocus.
    ShowActive(*typing.dialog);
    typing.focus->setFocus();
    const QString before = typing.text(typing.focus);
    const QKeySequence altLetter(QStringLiteral("Alt+") + QLatin1Char(c.letter));
    // The keys go to the widget that really holds the focus, which may be the control or a child
    // of it, such as the line edit of a combo box. The focus check below allows for both.
    QTest::keySequence(QApplication::focusWidget(), altLetter);
    EXPECT_EQ(typing.text(typing.focus), before);
    EXPECT_TRUE(typing.focus->hasFocus() ||
                typing.focus->isAncestorOf(QApplication::focusWidget()));
    // The same letter without Alt still types.
    QTest::keyClick(QApplication::focusWidget(), static_cast<char>(c.letter + ('a' - 'A')));
    EXPECT_EQ(typing.text(typing.focus), before + QLatin1Char(c.letter + ('a' - 'A')));
}

INSTANTIATE_TEST_SUITE_P(Keys, UnusedAltKeyTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
