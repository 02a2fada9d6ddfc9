// A variable name picked from a list keeps its bytes: a name from an older
// script need not be UTF-8, and its UTF-8 form would name another variable.
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "dialog_harness.h"
#include "editor/dialogs/insert_variable_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/text_codec.h"

namespace tarn::editor::test {
namespace {

// Windows-1252 names, shown as "Café" and "café".
const std::string kUpperLatin = "Caf\xE9";
// A single byte E9 at the end is not valid UTF-8, where the same letter takes the two bytes C3 A9.
// A name that passed through UTF-8 on its way would therefore no longer compare equal.
const std::string kLowerLatin = "caf\xE9";

struct ComboPickCase {
    const char* name;
    std::vector<std::string> names;  // declared; the list shows them sorted
    // Plays the user's part on a combo that is already shown and has the focus.
    void (*pick)(VariableCombo&);
    std::string expected;
};

// The sorted position decides what is picked. In the first case the Down key must end on the
// second entry, after "alpha"; in the second, Return takes the entry that sorts before "zeta".
const ComboPickCase kComboPicks[] = {
    {"down_key_takes_the_next_entry",
     {"alpha", kLowerLatin},
     [](VariableCombo& combo) { QTest::keyClick(&combo, Qt::Key_Down); },
     kLowerLatin},
    {"list_takes_the_current_entry",
     {kUpperLatin, "zeta"},
     [](VariableCombo& combo) {
         combo.showPopup();
         // The key goes to the popup's view, not to the combo, because the open list handles the
         // keyboard.
         QTest::keyClick(combo.view(), Qt::Key_Return);
     },
     kUpperLatin},
};

class ComboPickTest : public PropertyDialogTest,
                      public ::testing::WithParamInterface<ComboPickCase> {};

TEST_P(ComboPickTest, StoresTheListedBytes) {
    const ComboPickCase& c = GetParam();
    for (const std::string& name : c.names) variables.Declare(name);
    QWidget window;
    // The window is the parent and deletes the combo, so the plain new needs no delete.
    auto* combo = new VariableCombo(variables, "mine", &window);
    (new QVBoxLayout(&window))->addWidget(combo);
    ShowActive(window);
    combo->setFocus();
    c.pick(*combo);
    EXPECT_EQ(combo->currentText(), ToDisplay(c.expected));
    // The shown text alone would not prove the case, since it is the decoded form. Only Name()
    // shows which bytes were kept.
    EXPECT_EQ(combo->Name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Picks, ComboPickTest, ::testing::ValuesIn(kComboPicks),
                         [](const auto& info) { return std::string(info.param.name); });

enum EditKind { SINGLE_LINE, MULTI_LINE };

class InsertPickTest : public PropertyDialogTest, public ::testing::WithParamInterface<EditKind> {};

// The reference goes in at the caret, after a text of the edit's own; a
// later edit elsewhere keeps the name's bytes.
TEST_P(InsertPickTest, TheReferenceKeepsTheNamesBytes) {
    variables.Declare(kLowerLatin);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Exactly one of line and block is set, according to the parameter, and the end of the test
    // tells the cases apart by whether line is null.
    CVariableEdit* line = nullptr;
    VariableTextEdit* block = nullptr;
    QWidget* clicked = nullptr;
    if (GetParam() == SINGLE_LINE) {
        line = new CVariableEdit(variables, &window);
        line->SetBytes("x=");
        // Moves the caret behind "x=" without selecting anything. A selection would be replaced by
        // the inserted reference.
        line->end(false);
        layout->addWidget(line);
        clicked = line;
    } else {
        block = new VariableTextEdit(variables, &window);
        block->SetBytes("x=");
        block->moveCursor(QTextCursor::End);
        layout->addWidget(block);
        // A text edit is a scroll area, so its mouse events arrive at the viewport and not at the
        // widget itself.
        clicked = block->viewport();
    }
    window.show();
    // Prepared before the right click, because the click opens the modal dialog and returns only
    // once it is closed.
    auto answer = AnswerModalOf<CInsertVariableDlg>([](CInsertVariableDlg* dialog) {
        const QList<QListWidgetItem*> items =
            dialog->Names()->findItems(ToDisplay(kLowerLatin), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dialog->Names()->setCurrentItem(items.first());
        dialog->accept();
    });
    QTest::mouseClick(clicked, Qt::RightButton, {}, QPoint(5, 5));
    // A timer that still runs has met no dialog. Stopping here gives a clear message instead of a
    // puzzling difference in the bytes below.
    ASSERT_FALSE(answer->isActive()) << "no Insert Variable dialog was shown";
    if (line != nullptr) {
        line->end(false);
        line->insert(QStringLiteral("!"));
        // The text "x=", the name in brackets and the later "!" in that order. The hex escape ends
        // at the bracket, which is not a hex digit, so the name keeps its one byte E9.
        EXPECT_EQ(line->Bytes(), "x=[caf\xE9]!");
    } else {
        block->moveCursor(QTextCursor::End);
        block->insertPlainText(QStringLiteral("!"));
        EXPECT_EQ(block->Bytes(), "x=[caf\xE9]!");
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, InsertPickTest, ::testing::Values(SINGLE_LINE, MULTI_LINE),
                         [](const auto& info) {
                             return std::string(info.param == SINGLE_LINE ? "single_line"
                                                                          : "multi_line");
                         });

}  // namespace
}  // namespace tarn::editor::test
