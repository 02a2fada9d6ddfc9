/*
 * Checks undo and redo in the main frame. A test changes the script through the view or a dialog,
 * then triggers the Undo and Redo actions and compares the script's saved bytes, its outline, the
 * modified flags and the action texts. The fixture's script has the outline Root{Lloop{a1} b}, and
 * the tests select rows by those names. The table of changes runs through one parameterized test,
 * and single tests cover saving, a new document, the identity of view items, the shortcuts and the
 * menu order. A dialog is answered by a handler that is set up before the call that opens it.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <functional>

#include "dialog_harness.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/script_properties_sheet.h"
#include "editor_fixture.h"
#include "runtime/script_io.h"
#include "tree_drag.h"

namespace tarn::editor::test {
namespace {

class UndoTest : public EditorTest {
  public:
    // For the table's changes.
    using EditorTest::Doc;
    using EditorTest::Select;
    using EditorTest::View;

    // The script as a saved file would hold it.
    QByteArray FileBytes() {
        const QString path = mDir.filePath(QStringLiteral("probe.trn"));
        // Writes through SaveScriptFile and not Doc().SaveTo, which would move the clean state.
        // The step test relies on this: it takes a snapshot after the change and still expects the
        // document to be modified.
        EXPECT_EQ(SaveScriptFile(Doc().Script(), path.toStdString()), "");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Drops the mnemonic marker, so that a text can be compared as plain "Undo Delete". Only the
    // returned copy of the text changes, not the action.
    QString ActionText(int id) { return frame->Action(id)->text().remove(QLatin1Char('&')); }
    void Trigger(int id) {
        // A failed ASSERT leaves this function only; the calling test goes on, and its own
        // comparisons then fail too.
        ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
        frame->Action(id)->trigger();
    }
    // Renames comment `name` through its dialog to `text`.
    void RenameThroughDialog(const std::string& name, const QString& text) {
        Select(name);
        // The handler must be waiting before EditSelected is called, because that call does not
        // come back until the modal dialog is closed.
        auto answer = AnswerModalOf<CCommentDlg>([text](CCommentDlg* dialog) {
            dialog->Comment()->setText(text);
            dialog->OkButton()->click();
        });
        View().EditSelected();
    }

    // Drags `dragged` onto `part` of the row of `target`.
    void Drag(const std::string& dragged, const std::string& target, RowPart part,
              Qt::KeyboardModifiers modifiers) {
        // The window has to be on screen before a point on a row can be worked out and the mouse
        // events of a drag can reach it.
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The target is selected only to get at its item through currentItem(). Its point is taken
        // first, since the next Select makes the dragged row the current one.
        Select(target);
        const QPoint at = PointOn(View(), View().currentItem(), part);
        Select(dragged);
        ASSERT_TRUE(DragItem(View(), View().currentItem(), at, modifiers).started);
    }
    void Move(const std::string& name, MoveDirection direction) {
        Select(name);
        View().MoveSelected(direction);
    }

    // Removed with its files when the test's fixture object goes, so each test has its own folder
    // for saved scripts.
    QTemporaryDir mDir;
};

// One row of the table: `change` has to make exactly one undo step, because the test expects Undo
// to be disabled again after a single undo.
struct StepCase {
    const char* name;
    std::function<void(UndoTest&)> change;
    const char* step;  // as the Undo and Redo items name it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Selection is what both CopySelected and Paste work on, so the target is selected after the copy
// is made. `mode` then places the pasted command relative to the target.
void CopyThenPaste(UndoTest& t, const std::string& copied, const std::string& target, int mode) {
    t.Select(copied);
    t.View().CopySelected();
    t.Select(target);
    t.Doc().SetInsertMode(mode);
    t.View().Paste();
}

// Each entry starts from Root{Lloop{a1} b} on a fresh fixture and must change the saved bytes. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
const StepCase kSteps[] = {
    {"insert_new_after",
     [](UndoTest& t) {
         t.Select("b");
         auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
             dialog->Comment()->setText("new");
             dialog->OkButton()->click();
         });
         // With true as second argument the command's dialog opens, hence the handler above; the
         // insertions that pass false set up no handler.
         t.View().InsertCommand(std::make_unique<CCommentCmd>(), true);
     },
     "Insert Comment"},
    {"insert_before_a_first_child",
     [](UndoTest& t) {
         // a1 is the first child of Lloop, so the new command takes over the first place in its
         // container, and undo has to give that place back.
         t.Select("a1");
         t.Doc().SetInsertMode(INSERT_BEFORE);
         t.View().InsertCommand(std::make_unique<CListLoopCmd>(), false);
     },
     "Insert For List"},
    {"insert_into_a_container",
     [](UndoTest& t) {
         t.Select("Lloop");
         t.Doc().SetInsertMode(INSERT_INTO);
         t.View().InsertCommand(Comment("new"), false);
     },
     "Insert Comment"},
    {"paste_a_container_after", [](UndoTest& t) { CopyThenPaste(t, "Lloop", "b", INSERT_AFTER); },
     "Paste"},
    {"paste_into", [](UndoTest& t) { CopyThenPaste(t, "b", "Lloop", INSERT_INTO); }, "Paste"},
    {"delete_a_container_with_its_children",
     [](UndoTest& t) {
         t.Select("Lloop");
         t.View().DeleteSelected();
     },
     "Delete"},
    {"delete_an_only_child",
     [](UndoTest& t) {
         // Lloop is left empty by this, so undo has to put a child into a container that has none.
         t.Select("a1");
         t.View().DeleteSelected();
     },
     "Delete"},
    {"cut_the_last",
     [](UndoTest& t) {
         t.Select("b");
         t.View().CutSelected();
     },
     "Cut"},
    {"command_properties", [](UndoTest& t) { t.RenameThroughDialog("a1", "renamed"); },
     "Properties"},
    {"script_properties",
     [](UndoTest& t) {
         // With this row selected, EditSelected opens the sheet of the script itself and not the
         // dialog of a command. Such a change must be undoable as well.
         t.Select("Script");
         auto answer = AnswerModalOf<ScriptPropertiesSheet>([](ScriptPropertiesSheet* sheet) {
             sheet->Caption()->setText("Nightly");
             sheet->accept();
         });
         t.View().EditSelected();
     },
     "Script Properties"},
    {"move_up_to_the_first_place", [](UndoTest& t) { t.Move("b", MoveDirection::Up); }, "Move"},
    {"move_down_a_container", [](UndoTest& t) { t.Move("Lloop", MoveDirection::Down); }, "Move"},
    {"move_out_of_a_container", [](UndoTest& t) { t.Move("a1", MoveDirection::Out); }, "Move"},
    {"move_in_last", [](UndoTest& t) { t.Move("b", MoveDirection::In); }, "Move"},
    {"drag_into_a_container",
     [](UndoTest& t) { t.Drag("b", "Lloop", RowPart::Middle, Qt::NoModifier); }, "Move"},
    {"drag_a_container_after",
     [](UndoTest& t) { t.Drag("Lloop", "b", RowPart::Lower, Qt::NoModifier); }, "Move"},
    {"ctrl_drag_copies",
     [](UndoTest& t) { t.Drag("b", "a1", RowPart::Upper, Qt::ControlModifier); }, "Paste"},
};

class StepTest : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, UndoAndRedoGiveBackTheExactFiles) {
    const StepCase& c = GetParam();
    const QByteArray before = FileBytes();
    const std::string outlineBefore = Outline();
    c.change(*this);
    const QByteArray after = FileBytes();
    const std::string outlineAfter = Outline();
    // If the change did nothing, both snapshots would be equal and the byte comparisons below
    // would prove nothing, so the test stops here.
    ASSERT_NE(after, before);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(ActionText(ID_EDIT_UNDO), QStringLiteral("Undo ") + c.step);
    // A fresh change leaves nothing to redo.
    EXPECT_FALSE(frame->Action(ID_EDIT_REDO)->isEnabled());

    // Twice round, so that a step that undoes only once is caught.
    for (int round = 0; round < 2; ++round) {
        Trigger(ID_EDIT_UNDO);
        EXPECT_EQ(FileBytes(), before) << round;
        EXPECT_EQ(Outline(), outlineBefore);
        // One undo is enough to reach the clean state again, so the whole change, even a container
        // with its children, was a single step.
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_FALSE(frame->isWindowModified());
        EXPECT_FALSE(frame->Action(ID_EDIT_UNDO)->isEnabled());
        EXPECT_EQ(ActionText(ID_EDIT_REDO), QStringLiteral("Redo ") + c.step);

        Trigger(ID_EDIT_REDO);
        EXPECT_EQ(FileBytes(), after) << round;
        EXPECT_EQ(Outline(), outlineAfter);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_TRUE(frame->isWindowModified());
    }
}

// The entry's name ends the test's name, as in
// Changes/StepTest.UndoAndRedoGiveBackTheExactFiles/paste_into.
INSTANTIATE_TEST_SUITE_P(Changes, StepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, StepsUndoInTurnBackToTheSavedState) {
    const QString path = mDir.filePath(QStringLiteral("saved.trn"));
    // This sets the clean state that the two undos below must reach again.
    ASSERT_TRUE(Doc().SaveTo(path));
    const QByteArray saved = FileBytes();
    RenameThroughDialog("b", "renamed");
    Select("Lloop");
    View().DeleteSelected();
    EXPECT_EQ(Outline(), "Root{renamed}");
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(Outline(), "Root{Lloop{a1} renamed}");
    // Only the delete is undone here; the rename is still in force, so the script differs from the
    // saved one.
    EXPECT_TRUE(Doc().IsModified());
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_FALSE(Doc().IsModified());
    // Steps are redone oldest first: with both undone, the rename comes next and not the delete.
    EXPECT_EQ(ActionText(ID_EDIT_REDO), "Redo Properties");
}

TEST_F(UndoTest, SavingMovesTheCleanStateSoUndoingPastItMarksTheDocument) {
    RenameThroughDialog("b", "renamed");
    // The save comes after one step, so the clean state lies at step 1. Undo goes to step 0 and
    // marks the document, redo returns to step 1 and clears the mark.
    ASSERT_TRUE(Doc().SaveTo(mDir.filePath(QStringLiteral("saved.trn"))));
    EXPECT_FALSE(Doc().IsModified());
    Trigger(ID_EDIT_UNDO);
    EXPECT_TRUE(Doc().IsModified());
    Trigger(ID_EDIT_REDO);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(UndoTest, AnOkThatChangesNothingMarksTheDocumentWithoutAStep) {
    // The dialog is closed with OK but the text stays "b". With no step to name, the Undo item
    // keeps its bare text and stays disabled.
    RenameThroughDialog("b", "b");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_FALSE(frame->Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_EQ(ActionText(ID_EDIT_UNDO), "Undo");
}

TEST_F(UndoTest, NewDocumentClearsTheSteps) {
    Select("b");
    View().DeleteSelected();
    // Saving first means nothing is unsaved when NewDocument runs. A save alone keeps the steps,
    // so it is NewDocument that must clear them.
    ASSERT_TRUE(Doc().SaveTo(mDir.filePath(QStringLiteral("saved.trn"))));
    ASSERT_TRUE(Doc().NewDocument());
    EXPECT_FALSE(frame->Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(frame->Action(ID_EDIT_REDO)->isEnabled());
}

TEST_F(UndoTest, UndoingADeleteLeavesTheOtherItemsInPlace) {
    // The view changes only where the tree did: the items of untouched
    // commands are the same objects afterwards.
    QTreeWidgetItem* b = View().RootItem()->child(1);
    // The row of b goes from place 1 to 0 and back to 1. Comparing pointers and not texts shows
    // that its item was kept and not built anew.
    Select("Lloop");
    View().DeleteSelected();
    EXPECT_EQ(View().RootItem()->child(0), b);
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(View().RootItem()->child(1), b);
    EXPECT_EQ(View().currentItem()->text(0).toStdString(),
              View().RootItem()->child(0)->text(0).toStdString());
    // The lookup from command to item must know the row that the undo has put back, not the one
    // that was deleted.
    EXPECT_EQ(View().RootItem()->child(0), View().ItemFor(*Doc().Script().Root().mChild));
}

// Another KeyCase with other members exists in unused_alt_keys_test.cpp; the unnamed namespaces
// keep the two types apart.
struct KeyCase {
    const char* name;
    int id;
    QKeySequence key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class UndoKeyTest : public UndoTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(UndoKeyTest, TheKeyTriggersItsItem) {
    // Looks in the action's list of shortcuts and sends no key. It asks for one entry among
    // several because each action has two keys in the table below.
    EXPECT_TRUE(frame->Action(GetParam().id)->shortcuts().contains(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UndoKeyTest,
    ::testing::Values(
        KeyCase{"ctrl_z", ID_EDIT_UNDO, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        KeyCase{"alt_backspace", ID_EDIT_UNDO, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        KeyCase{"ctrl_y", ID_EDIT_REDO, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        KeyCase{"ctrl_shift_z", ID_EDIT_REDO, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, UndoAndRedoOpenTheEditMenu) {
    // Index 1 is the second menu of the bar, so a menu put in before it would make this test look
    // at the wrong one.
    QMenu* edit = frame->menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    ASSERT_GE(edit->actions().size(), 2);
    EXPECT_EQ(edit->actions().at(0), frame->Action(ID_EDIT_UNDO));
    EXPECT_EQ(edit->actions().at(1), frame->Action(ID_EDIT_REDO));
}

}  // namespace
}  // namespace tarn::editor::test
