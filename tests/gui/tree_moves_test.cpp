// Alt and the arrow keys move the selected command with its subtree, and
// only where the move can be made.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/debug_dlg.h"
#include "move_fixture.h"

namespace tarn::editor::test {
namespace {

struct MoveCase {
    const char* name;
    const char* selected;
    int id;
    // Null also means that the menu item must be disabled and the document left unmodified.
    const char* after;  // the outline afterwards; null where nothing moves
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Each case starts from "Root{Lloop{a1 a2} b If c}". Up and down stay among the siblings, so b
// going down passes If without entering it. Out places the command right after its container. In
// makes it the last child of the sibling just before it: b joins Lloop after a2, and c goes into
// the empty If. If itself cannot go in, because b before it holds no children, nor can Lloop,
// which has nothing before it.
const MoveCase kMoves[] = {
    {"up_at_the_first_place", "a1", ID_MOVE_UP, nullptr},
    {"up_among_children", "a2", ID_MOVE_UP, "Root{Lloop{a2 a1} b If c}"},
    {"up_to_the_first_place", "b", ID_MOVE_UP, "Root{b Lloop{a1 a2} If c}"},
    {"down_at_the_last_place", "c", ID_MOVE_DOWN, nullptr},
    {"down_at_the_last_child", "a2", ID_MOVE_DOWN, nullptr},
    {"down_a_container_with_its_children", "Lloop", ID_MOVE_DOWN, "Root{b Lloop{a1 a2} If c}"},
    {"down_over_a_container_stays_outside", "b", ID_MOVE_DOWN, "Root{Lloop{a1 a2} If b c}"},
    {"out_at_the_top_level", "b", ID_MOVE_OUT, nullptr},
    {"out_goes_after_the_container", "a1", ID_MOVE_OUT, "Root{Lloop{a2} a1 b If c}"},
    {"out_of_the_last_child", "a2", ID_MOVE_OUT, "Root{Lloop{a1} a2 b If c}"},
    {"in_goes_last_inside", "b", ID_MOVE_IN, "Root{Lloop{a1 a2 b} If c}"},
    {"in_an_empty_container", "c", ID_MOVE_IN, "Root{Lloop{a1 a2} b If{c}}"},
    {"in_after_a_command_that_holds_none", "If", ID_MOVE_IN, nullptr},
    {"in_at_the_first_place", "Lloop", ID_MOVE_IN, nullptr},
    {"up_the_root", "Script", ID_MOVE_UP, nullptr},
    {"down_the_root", "Script", ID_MOVE_DOWN, nullptr},
    {"out_the_root", "Script", ID_MOVE_OUT, nullptr},
    {"in_the_root", "Script", ID_MOVE_IN, nullptr},
};

class TreeMoveTest : public MoveFixture, public ::testing::WithParamInterface<MoveCase> {};

QKeySequence AltArrow(int id) {
    switch (id) {
        case ID_MOVE_UP:
            return QKeySequence(Qt::ALT | Qt::Key_Up);
        case ID_MOVE_DOWN:
            return QKeySequence(Qt::ALT | Qt::Key_Down);
        case ID_MOVE_OUT:
            return QKeySequence(Qt::ALT | Qt::Key_Left);
        // Stands for ID_MOVE_IN, the one remaining id in the table.
        default:
            return QKeySequence(Qt::ALT | Qt::Key_Right);
    }
}

TEST_P(TreeMoveTest, TheKeyMovesWhereTheItemIsEnabled) {
    const MoveCase& c = GetParam();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select(c.selected);
    View().setFocus();
    // The command is remembered by its address, so the check after the move shows that the same
    // object is still selected, not one with the same label.
    const CBaseCmd* selected = View().SelectedCommand();
    EXPECT_EQ(frame->Action(c.id)->isEnabled(), c.after != nullptr);
    EXPECT_EQ(frame->Action(c.id)->shortcut(), AltArrow(c.id));

    // The key is pressed in the refused cases too, where it must change nothing.
    QTest::keySequence(&View(), AltArrow(c.id));
    EXPECT_EQ(Outline(), c.after != nullptr ? c.after : kMoveStart);
    // The moved command stays selected; a refused move leaves the
    // selection where it was.
    EXPECT_EQ(View().SelectedCommand(), selected);
    EXPECT_EQ(Doc().IsModified(), c.after != nullptr);
    EXPECT_EQ(frame->Action(ID_EDIT_UNDO)->isEnabled(), c.after != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Moves, TreeMoveTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, MovesFollowTheTreeAsItChanges) {
    // b can move up; after the move it is first and can no longer.
    Select("b");
    ASSERT_TRUE(frame->Action(ID_MOVE_UP)->isEnabled());
    frame->Action(ID_MOVE_UP)->trigger();
    EXPECT_EQ(Outline(), "Root{b Lloop{a1}}");
    EXPECT_FALSE(frame->Action(ID_MOVE_UP)->isEnabled());
    // Moving in needs a sibling before the command, and b, now first, has none; undo brings both
    // moves back.
    EXPECT_FALSE(frame->Action(ID_MOVE_IN)->isEnabled());
    frame->Action(ID_EDIT_UNDO)->trigger();
    EXPECT_TRUE(frame->Action(ID_MOVE_UP)->isEnabled());
    EXPECT_TRUE(frame->Action(ID_MOVE_IN)->isEnabled());
}

TEST_F(MoveFixture, AMoveAndItsUndoKeepTheFoldAndTheSelection) {
    // The folded pass comes first and the open one last, because Outline() after the loop needs
    // the container open.
    for (const bool open : {false, true}) {
        Item("Lloop")->setExpanded(open);
        // Kept across the move and its undo: the tree must go on using this very item, since a new
        // one in its place would fail the comparisons below.
        QTreeWidgetItem* loop = Item("Lloop");
        Select("Lloop");
        frame->Action(ID_MOVE_DOWN)->trigger();
        // The model alone: Outline() wants every container open.
        ASSERT_EQ(ModelOutline(Doc().Script().Root()), "Root{b Lloop{a1 a2} If c}");
        EXPECT_EQ(loop->isExpanded(), open);
        EXPECT_EQ(View().SelectedItem(), loop);
        frame->Action(ID_EDIT_UNDO)->trigger();
        ASSERT_EQ(ModelOutline(Doc().Script().Root()), kMoveStart);
        EXPECT_EQ(loop->isExpanded(), open) << open;
        EXPECT_TRUE(View().RootItem()->isExpanded());
        EXPECT_EQ(View().SelectedItem(), loop);
        // Guards against a selection that was added to instead of replaced.
        EXPECT_EQ(View().selectedItems().size(), 1);
    }
    EXPECT_EQ(Outline(), kMoveStart);
}

TEST_F(EditorTest, NothingMovesWhileAScriptRuns) {
    Doc().Script().Root().mShowOkAtEnd = 0;
    frame->show();
    Select("b");
    ASSERT_TRUE(frame->Action(ID_MOVE_UP)->isEnabled());
    bool paused = false;
    // Starts as true, so that a run without a stop cannot pass for a disabled move.
    bool enabledDuringTheRun = true;
    // At the debugger's first stop: try the move, then run on.
    QTimer watch;
    // RunScript() below does not return until the run is over, so the test acts from a timer that
    // looks for the debugger every 10 ms.
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* debugger = qobject_cast<CDebugDlg*>(window);
            // The debugger counts as stopped once its run button is enabled; until then the next
            // tick looks again.
            if (debugger == nullptr || !debugger->isVisible() ||
                !debugger->Button(REQUEST_RUN)->isEnabled()) {
                continue;
            }
            paused = true;
            // The stop selected its command; b can move once the run ends.
            Select("b");
            enabledDuringTheRun = frame->Action(ID_MOVE_UP)->isEnabled();
            // Calls the view directly, past the disabled menu item, so the view itself has to
            // refuse the move during a run.
            View().MoveSelected(MoveDirection::Up);
            // Lets the script run on to its end; otherwise RunScript() would stay blocked at this
            // stop.
            debugger->Button(REQUEST_RUN)->click();
            return;
        }
    });
    watch.start();
    Doc().RunScript(true);

    ASSERT_TRUE(paused) << "the debugger never stopped";
    EXPECT_FALSE(enabledDuringTheRun);
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
    // The selection is still b, so the move must be offered again as soon as the run is over.
    EXPECT_TRUE(frame->Action(ID_MOVE_UP)->isEnabled());
}

TEST_F(EditorTest, TheEditMenuHoldsTheMovesTogether) {
    QMenu* edit = frame->menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    QStringList texts;
    for (const QAction* action : edit->actions()) texts << action->text();
    // Takes four entries from "Move Up" on. A separator has an empty text, so one between the
    // moves would break the match, as would any other order.
    const QStringList moves = texts.mid(texts.indexOf("Move &Up"), 4);
    EXPECT_EQ(moves, (QStringList{"Move &Up", "Move &Down", "Move &Out", "Move &In"}));
    EXPECT_FALSE(frame->Action(ID_MOVE_IN)->statusTip().isEmpty());
    EXPECT_EQ(frame->Action(ID_MOVE_IN)->toolTip(), "Move In");
}

}  // namespace
}  // namespace tarn::editor::test
