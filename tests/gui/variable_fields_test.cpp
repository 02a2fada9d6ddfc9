/*
 * Drives the Insert Variable dialog, the single-line and multi-line edits that open it, and the
 * combo box for variable names through simulated input. The tests share the fixture's `variables`
 * store, and each declares the names it needs before it builds the widget that lists them. Where a
 * dialog is expected, its handler is set up before the event that opens it, because the result is
 * checked as soon as that event call returns. Later tests follow raw bytes into the edits and back
 * out, and the row at the end adds the dialog to the shared dialog suites.
 */
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/insert_variable_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor::test {
namespace {

// Reads the rows from top to bottom, so comparing the result also checks the order shown.
QStringList ListedNames(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
    return names;
}

// Kept in the order the dialog shows: ':' sorts below '[', so the lone bracket comes last.
const QStringList kBuiltIns{":currentfolder", ":date",          ":systemfolder",
                            ":tempfolder",    ":time",          ":title",
                            ":version",       ":windowsfolder", "["};

TEST_F(PropertyDialogTest, InsertVariableOfANewScriptListsOnlyTheBuiltIns) {
    CInsertVariableDlg dialog(variables, nullptr);
    QStringList listed = ListedNames(*dialog.Names());
    EXPECT_EQ(listed, kBuiltIns);
    // The first row is already chosen when the dialog opens.
    EXPECT_EQ(dialog.ChosenName(), ":currentfolder");
    EXPECT_FALSE(dialog.ModifierBox()->isEnabled());
    EXPECT_FALSE(dialog.ModifierBox()->isChecked());
    EXPECT_FALSE(dialog.Modifiers()->isEnabled());
    EXPECT_EQ(dialog.Modifiers()->count(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Insert Variable");
}

TEST_F(PropertyDialogTest, InsertVariableSortsTheScriptsNamesAmongTheBuiltIns) {
    variables.Declare("count");
    variables.Declare("Base");
    variables.Declare("0first");
    CInsertVariableDlg dialog(variables, nullptr);
    QStringList expected = kBuiltIns;
    expected << "count"
             << "Base"
             << "0first";
    // The sort is case-sensitive by character code: "0first" comes before the colon names, "Base"
    // between ":windowsfolder" and "[", and "count" after "[".
    expected.sort();
    EXPECT_EQ(ListedNames(*dialog.Names()), expected);
    // The choice follows the first row, here a script name, and not the first built-in.
    EXPECT_EQ(dialog.ChosenName(), "0first");
}

// The two variable edits behind one face.
enum EditKind { SINGLE_LINE, MULTI_LINE };

// Exactly one of `line` and `block` is set, as `kind` says, so each accessor must test `kind`
// before it uses a pointer. The edit is a child of `window`, which deletes it.
struct EditHost {
    explicit EditHost(EditKind kind, const CVariableStore& variables) : kind(kind) {
        auto* layout = new QVBoxLayout(&window);
        if (kind == SINGLE_LINE) {
            line = new CVariableEdit(variables, &window);
            layout->addWidget(line);
        } else {
            block = new VariableTextEdit(variables, &window);
            layout->addWidget(block);
        }
        // Shown before any input is simulated, so that the layout has given the edit its size when
        // a click lands at (5, 5).
        window.show();
    }
    // The multi-line edit is a scroll area, whose mouse events arrive at its viewport, while its
    // keys go to the edit itself.
    QWidget* ClickTarget() const { return kind == SINGLE_LINE ? line : block->viewport(); }
    // The cast gives both branches a common type; the two edit pointers alone have none.
    QWidget* KeyTarget() const { return kind == SINGLE_LINE ? line : static_cast<QWidget*>(block); }
    // Replaces the whole text, then selects `length` characters from `start`. In "x abc y", 2 and
    // 3 select "abc"; a length of 0 leaves just a caret.
    void SetText(const QString& text, int start, int length) {
        if (kind == SINGLE_LINE) {
            line->setText(text);
            line->setSelection(start, length);
        } else {
            block->setPlainText(text);
            QTextCursor cursor = block->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            // textCursor() returned a copy, so the selection takes effect only when it is set
            // back.
            block->setTextCursor(cursor);
        }
    }
    QString Text() const { return kind == SINGLE_LINE ? line->text() : block->toPlainText(); }

    EditKind kind;
    QWidget window;
    CVariableEdit* line = nullptr;
    VariableTextEdit* block = nullptr;
};

struct InsertCase {
    const char* name;
    const char* text;
    int start;
    int length;        // selected from `start`; 0 puts the caret there
    const char* pick;  // null: Cancel
    const char* expected;
};

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
const InsertCase kInsertCases[] = {
    {"empty_edit_gets_the_reference", "", 0, 0, ":date", "[:date]"},
    {"selection_is_replaced", "x abc y", 2, 3, "count", "x [count] y"},
    {"caret_inserts_in_place", "ab", 1, 0, "count", "a[count]b"},
    {"bracket_entry_gives_the_escape", "", 0, 0, "[", "[[]"},
    {"cancel_changes_nothing", "x abc y", 2, 3, nullptr, "x abc y"},
};

// What opens the Insert Variable dialog: a right click, or the keys that
// open a context menu.
enum class Trigger { RightClick, MenuKey, ShiftF10 };
// Indexed by the value of Trigger, so the order must match the enumerators.
const char* const kTriggers[] = {"right_click_", "menu_key_", "shift_f10_"};

void Open(const EditHost& host, Trigger trigger) {
    switch (trigger) {
        case Trigger::RightClick:
            QTest::mouseClick(host.ClickTarget(), Qt::RightButton, {}, QPoint(5, 5));
            break;
        case Trigger::MenuKey:
            QTest::keyClick(host.KeyTarget(), Qt::Key_Menu);
            break;
        case Trigger::ShiftF10:
            QTest::keyClick(host.KeyTarget(), Qt::Key_F10, Qt::ShiftModifier);
            break;
    }
}

class VariableInsertTest
    : public PropertyDialogTest,
      public ::testing::WithParamInterface<std::tuple<EditKind, Trigger, InsertCase>> {};

TEST_P(VariableInsertTest, InsertsThePickedReference) {
    const auto& [kind, trigger, c] = GetParam();
    variables.Declare("count");
    EditHost host(kind, variables);
    host.SetText(QString::fromUtf8(c.text), c.start, c.length);
    // A lambda cannot capture a structured binding such as `c` before C++20; this plain pointer
    // can be captured.
    const char* pick = c.pick;
    // Must come before Open, since the dialog is answered while the event is still being
    // delivered.
    auto answer = AnswerModalOf<CInsertVariableDlg>([pick](CInsertVariableDlg* dialog) {
        if (pick == nullptr) {
            dialog->reject();
            return;
        }
        const QList<QListWidgetItem*> items =
            dialog->Names()->findItems(QString::fromUtf8(pick), Qt::MatchExactly);
        // A failure here leaves only the lambda, not the test, so the checks after Open still run.
        ASSERT_EQ(items.size(), 1);
        dialog->Names()->setCurrentItem(items.first());
        dialog->accept();
    });
    Open(host, trigger);
    // A handler still active at this point has met no dialog. Without this check the cancel case
    // would pass even if nothing had opened, as its text stays the same either way.
    EXPECT_FALSE(answer->isActive()) << "no Insert Variable dialog was shown";
    EXPECT_EQ(host.Text(), QString::fromUtf8(c.expected));
}

// Two edits, three triggers and five cases give 30 tests.
INSTANTIATE_TEST_SUITE_P(
    Edits, VariableInsertTest,
    ::testing::Combine(::testing::Values(SINGLE_LINE, MULTI_LINE),
                       ::testing::Values(Trigger::RightClick, Trigger::MenuKey, Trigger::ShiftF10),
                       ::testing::ValuesIn(kInsertCases)),
    [](const auto& info) {
        // Gives names such as single_menu_key_cancel_changes_nothing.
        return std::string(std::get<0>(info.param) == SINGLE_LINE ? "single_" : "multi_") +
               kTriggers[static_cast<int>(std::get<1>(info.param))] + std::get<2>(info.param).name;
    });

TEST_F(PropertyDialogTest, LeftClickOpensNothing) {
    for (EditKind kind : {SINGLE_LINE, MULTI_LINE}) {
        EditHost host(kind, variables);
        bool shown = false;
        // A dialog that does appear is recorded and rejected, so the test fails instead of waiting
        // on a modal window.
        auto watch = AnswerModalOf<CInsertVariableDlg>([&shown](CInsertVariableDlg* dialog) {
            shown = true;
            dialog->reject();
        });
        QTest::mouseClick(host.ClickTarget(), Qt::LeftButton, {}, QPoint(5, 5));
        // Leaves time for a dialog that is opened from a queued event and not within the click.
        QTest::qWait(30);
        EXPECT_FALSE(shown);
        EXPECT_EQ(host.Text(), "");
    }
}

TEST_F(PropertyDialogTest, VariableEditsShowNoContextMenu) {
    for (EditKind kind : {SINGLE_LINE, MULTI_LINE}) {
        EditHost host(kind, variables);
        bool menuShown = false;
        // A menu may run its own event loop inside sendEvent; the timer still fires there, notes
        // the popup and closes it so that the call can return.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&menuShown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        closer.start();
        const QPoint at(5, 5);
        // Sent directly, so that the context menu path is tested apart from the right click that
        // opens the dialog.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, host.ClickTarget()->mapToGlobal(at));
        QApplication::sendEvent(host.ClickTarget(), &event);
        // Three timer intervals, enough to notice a menu that opens late.
        QTest::qWait(30);
        EXPECT_FALSE(menuShown) << (kind == SINGLE_LINE ? "single-line" : "multi-line");
    }
}

TEST_F(PropertyDialogTest, VariableComboOffersTheStoresNamesAndShowsTheCommandsName) {
    variables.Declare("zeta");
    variables.Declare("alpha");
    VariableCombo combo(variables, "mine", nullptr);
    ASSERT_EQ(combo.count(), 2);
    // The names come sorted, although "zeta" was declared first.
    EXPECT_EQ(combo.itemText(0), "alpha");
    EXPECT_EQ(combo.itemText(1), "zeta");
    EXPECT_TRUE(combo.isEditable());
    // The command's name is shown without being in the store and without becoming an item: the
    // count above is still 2.
    EXPECT_EQ(combo.currentText(), "mine");
    EXPECT_EQ(combo.Name(), "mine");
}

TEST_F(PropertyDialogTest, TypingIntoTheVariableComboNeitherCompletesNorAddsNames) {
    variables.Declare("count");
    QWidget window;
    auto* combo = new VariableCombo(variables, "", &window);
    (new QVBoxLayout(&window))->addWidget(combo);
    ShowActive(window);
    combo->setFocus();
    // Inline completion would turn this "c" into "count".
    QTest::keyClicks(combo, "c");
    // In an editable QComboBox, Return by default adds the typed text as an item, so the count
    // below must stay 1.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Name(), "c");
    EXPECT_EQ(combo->count(), 1);
}

struct NameCheckCase {
    const char* name;
    const char* typed;
    bool required;
    const char* message;  // null: the name passes
};

// An optional name is excused only from being empty: "a]b" is refused all the same. A single blank
// counts as a name. Messages are compared exactly, double space included.
const NameCheckCase kNameCheckCases[] = {
    {"empty_required", "", true, "Variable name cannot be empty"},
    {"empty_optional", "", false, nullptr},
    {"colon", "my:var", true, "Variable name  must not include any ':' or ']' characters"},
    {"bracket_optional", "a]b", false, "Variable name  must not include any ':' or ']' characters"},
    {"plain", "count", true, nullptr},
    {"blanks_are_a_name", " ", true, nullptr},
};

class VariableNameCheckTest : public PropertyDialogTest,
                              public ::testing::WithParamInterface<NameCheckCase> {};

TEST_P(VariableNameCheckTest, RefusesWithItsMessageAndTakesTheFocus) {
    const NameCheckCase& c = GetParam();
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new VariableCombo(variables, "", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(combo);
    ShowActive(window);
    // Focus starts elsewhere, so that a refusal visibly moves it to the combo and a pass visibly
    // leaves it alone.
    other->setFocus();
    combo->setEditText(QString::fromUtf8(c.typed));
    // Queued before Check, which shows its box and needs the answer during the call.
    if (c.message != nullptr) MessageBoxes::QueueAnswer(QMessageBox::Ok);
    EXPECT_EQ(combo->Check(c.required), c.message == nullptr);
    if (c.message == nullptr) {
        EXPECT_TRUE(ShownTexts().isEmpty());
        EXPECT_TRUE(other->hasFocus());
    } else {
        EXPECT_EQ(ShownTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::Warning);
        EXPECT_TRUE(combo->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, VariableNameCheckTest, ::testing::ValuesIn(kNameCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Windows-1252 bytes that are not UTF-8: shown decoded, given back as read.
const std::string kLatinBytes = "caf\xE9 \xA0[x]";

TEST_F(PropertyDialogTest, UneditedTextsKeepTheirBytes) {
    CVariableEdit line(variables, nullptr);
    line.SetBytes(kLatinBytes);
    EXPECT_EQ(line.text(), QString::fromUtf8("café \u00A0[x]"));
    EXPECT_EQ(line.Bytes(), kLatinBytes);

    // Mixes CR LF, LF CR and a lone CR. The edit's document does not keep these apart, so the
    // bytes can't be rebuilt from the shown text.
    const std::string lines = "one\r\n\xE9\n\rthree\r\xA0";
    VariableTextEdit block(variables, nullptr);
    block.SetBytes(lines);
    EXPECT_EQ(block.Bytes(), lines);

    VariableCombo combo(variables, kLatinBytes, nullptr);
    EXPECT_EQ(combo.Name(), kLatinBytes);
}

TEST_F(PropertyDialogTest, EditedTextsAreStoredAsUtf8WithCrLfLineBreaks) {
    CVariableEdit line(variables, nullptr);
    line.SetBytes(kLatinBytes);
    // Moves the caret without selecting, so the insert appends and replaces nothing.
    line.end(false);
    line.insert("!");
    // One edit converts the whole text: E9 becomes C3 A9 and A0 becomes C2 A0.
    EXPECT_EQ(line.Bytes(), "caf\xC3\xA9 \xC2\xA0[x]!");

    VariableTextEdit block(variables, nullptr);
    block.SetBytes("a\nb\xA0");
    block.moveCursor(QTextCursor::End);
    block.insertPlainText("\nc");
    // The lone LF that was read with the text becomes CR LF too, not just the inserted one.
    EXPECT_EQ(block.Bytes(), "a\r\nb\xC2\xA0\r\nc");
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"insert_variable", nullptr,
     [](PropertyRecord*, const DialogContext& c) -> std::unique_ptr<QDialog> {
         // This dialog edits no record, so the record argument is ignored and only the variables
         // are passed on.
         return std::make_unique<CInsertVariableDlg>(c.variables, nullptr);
     },
     nullptr,
     [](QDialog& d) {
         auto& x = static_cast<CInsertVariableDlg&>(d);
         auto* buttons = x.findChild<QDialogButtonBox*>();
         return std::vector<QWidget*>{x.Names(), x.ModifierBox(), x.Modifiers(),
                                      buttons->button(QDialogButtonBox::Ok),
                                      buttons->button(QDialogButtonBox::Cancel)};
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
