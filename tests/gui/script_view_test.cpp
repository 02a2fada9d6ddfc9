/*
 * Tests editing the script tree through the view: inserting, deleting, and moving commands over
 * the clipboard. Each test starts from the tree Root{Lloop{a1} b}, selects an item by its text,
 * acts on the view or a menu action, and compares the outline, where braces hold the children of a
 * command. The insert mode kept by the document decides where a new or pasted command goes
 * relative to the selection, and falls back to INSERT_AFTER once used.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMimeData>

#include "commands/command_factory.h"
#include "editor/clipboard.h"
#include "editor_fixture.h"
#include "modal_answers.h"

namespace tarn::editor::test {
namespace {

struct InsertCase {
    const char* name;
    // The text of the item to select; "Script" is the item of the root.
    const char* selected;
    int mode;
    const char* expected;  // the outline afterwards
};

// GoogleTest finds this by its name and argument types. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertTest : public EditorTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, PlacesTheNewCommandAndResetsTheMode) {
    const InsertCase& c = GetParam();
    Select(c.selected);
    Doc().SetInsertMode(c.mode);
    // The false skips the properties dialog, so no answer is needed.
    View().InsertCommand(Comment("new"), false);
    EXPECT_EQ(Outline(), c.expected);
    // The mode goes back to INSERT_AFTER in every case, including the one where the command is
    // dropped.
    EXPECT_EQ(Doc().InsertMode(), INSERT_AFTER);
    EXPECT_EQ(frame->InsertModePane()->text(), "INS AFTER");
    EXPECT_TRUE(frame->Action(ID_INSERT_AFTER)->isChecked());
}

// The root has no siblings, so "after" acts like "into" there and "before" has no place to go. A
// leaf cannot take children, so "into" b gives Root{Lloop{a1} b new}, while "into" Lloop puts the
// new command ahead of a1.
INSTANTIATE_TEST_SUITE_P(
    Modes, InsertTest,
    ::testing::Values(
        InsertCase{"root_after_becomes_first_top_level", "Script", INSERT_AFTER,
                   "Root{new Lloop{a1} b}"},
        InsertCase{"root_into_becomes_first_child", "Script", INSERT_INTO, "Root{new Lloop{a1} b}"},
        InsertCase{"root_before_is_dropped", "Script", INSERT_BEFORE, "Root{Lloop{a1} b}"},
        InsertCase{"after_a_container", "Lloop", INSERT_AFTER, "Root{Lloop{a1} new b}"},
        InsertCase{"into_a_container_goes_first", "Lloop", INSERT_INTO, "Root{Lloop{new a1} b}"},
        InsertCase{"into_a_leaf_goes_after", "b", INSERT_INTO, "Root{Lloop{a1} b new}"},
        InsertCase{"before_a_first_child", "a1", INSERT_BEFORE, "Root{Lloop{new a1} b}"},
        InsertCase{"before_a_later_sibling", "b", INSERT_BEFORE, "Root{Lloop{a1} new b}"},
        InsertCase{"after_the_last", "b", INSERT_AFTER, "Root{Lloop{a1} b new}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, InsertSelectsTheNewItemAndMarksModified) {
    Select("b");
    EXPECT_TRUE(View().InsertCommand(Comment("new"), false));
    EXPECT_EQ(View().currentItem()->text(0), "new");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(EditorTest, NothingSelectedDropsTheCommand) {
    View().setCurrentItem(nullptr);
    // With no selection there is no place to insert, and the call reports false and leaves the
    // document unmodified.
    EXPECT_FALSE(View().InsertCommand(Comment("new"), false));
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, CancelledDialogDropsTheCommandAndStillResetsTheMode) {
    Select("b");
    Doc().SetInsertMode(INSERT_INTO);
    // Armed before the insert, which waits in the dialog until this timer rejects it.
    std::unique_ptr<QTimer> answer =
        AnswerNextModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    EXPECT_FALSE(View().InsertCommand(Comment("new"), true));
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    EXPECT_EQ(Doc().InsertMode(), INSERT_AFTER);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, RootBeforeIsDroppedWithoutAskingTheDialog) {
    Select("Script");
    Doc().SetInsertMode(INSERT_BEFORE);
    auto exit = CreateCommand("Exit");
    // The true asks for the dialog, but no answer is armed: if the view opened it before checking
    // the place, the test would hang here.
    EXPECT_FALSE(View().InsertCommand(std::move(exit), true));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, DeleteRemovesTheWholeSubtree) {
    Select("Lloop");
    // Only Lloop is selected, yet a1 goes with it.
    View().DeleteSelected();
    EXPECT_EQ(Outline(), "Root{b}");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(EditorTest, DeletingTheRootDoesNothing) {
    Select("Script");
    View().DeleteSelected();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, CopyAndCutAreDisabledOnTheRoot) {
    Select("Script");
    EXPECT_FALSE(frame->Action(ID_EDIT_COPY)->isEnabled());
    EXPECT_FALSE(frame->Action(ID_EDIT_CUT)->isEnabled());
    Select("b");
    EXPECT_TRUE(frame->Action(ID_EDIT_COPY)->isEnabled());
    EXPECT_TRUE(frame->Action(ID_EDIT_CUT)->isEnabled());
}

TEST_F(EditorTest, PasteNeedsTheProgramsOwnFormat) {
    // Text from elsewhere leaves Paste disabled. The copy below puts the editor's own format on
    // the clipboard, and the action follows without further help.
    QApplication::clipboard()->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(frame->Action(ID_EDIT_PASTE)->isEnabled());
    Select("b");
    View().CopySelected();
    EXPECT_TRUE(frame->Action(ID_EDIT_PASTE)->isEnabled());
}

TEST_F(EditorTest, CopyAContainerAndPasteItIntoAnotherTwice) {
    Select("Lloop");
    View().CopySelected();
    Select("Lloop");
    Doc().SetInsertMode(INSERT_INTO);
    // The copy was taken when Lloop held just a1, so the pasted one is Lloop{a1}, placed ahead of
    // the a1 already there.
    View().Paste();
    EXPECT_EQ(Outline(), "Root{Lloop{Lloop{a1} a1} b}");
    Select("b");
    // The first paste reset the mode, so this one goes after b. Pasting does not use up the
    // clipboard, and the same copy can be pasted again.
    View().Paste();
    Select("b");
    View().Paste();
    EXPECT_EQ(Outline(), "Root{Lloop{Lloop{a1} a1} b Lloop{a1} Lloop{a1}}");
}

TEST_F(EditorTest, CopyingTheFirstOfASiblingChainPastesOneCommand) {
    // Lloop is followed by its sibling b. The copy must take Lloop and its children but not run on
    // to b, or the paste would add a second b.
    Select("Lloop");
    View().CopySelected();
    Select("b");
    View().Paste();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b Lloop{a1}}");
}

TEST_F(EditorTest, CutThenPasteMovesTheCommand) {
    Select("a1");
    View().CutSelected();
    // A container without children is written without braces, so the emptied Lloop shows as a bare
    // name.
    EXPECT_EQ(Outline(), "Root{Lloop b}");
    Select("b");
    View().Paste();
    EXPECT_EQ(Outline(), "Root{Lloop b a1}");
}

TEST_F(EditorTest, DamagedClipboardDataChangesNothing) {
    auto* data = new QMimeData;
    // The length is given because the data contains zero bytes, and a plain C string would end at
    // the first. The format is the right one, so the paste is turned down by the content itself.
    data->setData(kClipboardMimeType, QByteArray("\0\0\0\0\1\0\0\0\4Nope", 13));
    QApplication::clipboard()->setMimeData(data);
    Select("b");
    View().Paste();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, InsertModeActionsFollowTheMode) {
    frame->Action(ID_INSERT_BEFORE)->trigger();
    EXPECT_EQ(frame->InsertModePane()->text(), "INS BEFORE");
    EXPECT_TRUE(frame->Action(ID_INSERT_BEFORE)->isChecked());
    frame->Action(ID_INSERT_INTO)->trigger();
    EXPECT_EQ(frame->InsertModePane()->text(), "INS INTO");
    // The mode actions exclude each other: checking one unchecks the last.
    EXPECT_FALSE(frame->Action(ID_INSERT_BEFORE)->isChecked());
}

}  // namespace
}  // namespace tarn::editor::test
