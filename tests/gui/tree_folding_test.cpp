// Folding the tree: the arrows, the + - * keys and View's Collapse All and
// Expand All; what is revealed is opened, and the fold is no part of the
// script.
#include <QAction>
#include <QScrollBar>
#include <QTest>

#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

class TreeFoldingTest : public EditorTest {
  protected:
    // Looked up by position on each call, so no item pointer is kept across a refill of the tree.
    QTreeWidgetItem* Loop() { return View().RootItem()->child(0); }
    QTreeWidgetItem* A1() { return Loop()->child(0); }
    void Press(Qt::Key key) { QTest::keyClick(&View(), key); }
};

TEST_F(TreeFoldingTest, KeysFoldAndOpenTheSelectedContainer) {
    Select("Lloop");
    Press(Qt::Key_Minus);
    EXPECT_FALSE(Loop()->isExpanded());
    Press(Qt::Key_Plus);
    EXPECT_TRUE(Loop()->isExpanded());
    Press(Qt::Key_Minus);
    Select("Script");
    // The loop was folded again above, and the selection is now on its parent: the asterisk must
    // open everything below the selected item, not just the item itself.
    Press(Qt::Key_Asterisk);
    EXPECT_TRUE(Loop()->isExpanded());
}

TEST_F(TreeFoldingTest, TheArrowFoldsAndOpens) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const QRect row = View().visualItemRect(Loop());
    // The arrow is drawn in the indentation to the left of the item's rectangle, so half an
    // indentation further left hits its middle.
    const QPoint arrow(row.left() - View().indentation() / 2, row.center().y());
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(Loop()->isExpanded());
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(Loop()->isExpanded());
}

TEST_F(TreeFoldingTest, CollapseAllKeepsTheTopLevelAndTheSelectionInSight) {
    Select("a1");
    frame->Action(ID_VIEW_COLLAPSE_ALL)->trigger();
    EXPECT_TRUE(View().RootItem()->isExpanded());
    EXPECT_FALSE(Loop()->isExpanded());
    // Folding the loop hides a1, so the selection has to move up to the closest item still in
    // sight.
    EXPECT_EQ(View().SelectedItem(), Loop());
    frame->Action(ID_VIEW_EXPAND_ALL)->trigger();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b}");
}

TEST_F(TreeFoldingTest, ARevealedCommandIsOpenedIntoView) {
    frame->Action(ID_VIEW_COLLAPSE_ALL)->trigger();
    ASSERT_TRUE(View().Reveal(*CScriptView::CommandOf(A1())));
    EXPECT_TRUE(Loop()->isExpanded());
    EXPECT_EQ(View().SelectedItem(), A1());
}

TEST_F(TreeFoldingTest, TheFoldIsNoEditAndOpeningShowsEverything) {
    Select("Lloop");
    Press(Qt::Key_Minus);
    ASSERT_FALSE(Loop()->isExpanded());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().UndoStack().count(), 0);
    // Refilling stands in for opening the script again: the loop folded above must come back open,
    // since the fold is not stored.
    View().Refill();
    EXPECT_TRUE(View().RootItem()->child(0)->isExpanded());
}

TEST_F(TreeFoldingTest, ALongLabelScrollsSideways) {
    frame->resize(300, 300);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select("b");
    // Three hundred letters cannot fit into a window 300 pixels wide, whatever the font.
    ASSERT_TRUE(View().InsertCommand(Comment(std::string(300, 'w')), false));
    // Lets the event loop run so that the view can lay out the new row and update the scroll
    // range.
    QTest::qWait(50);
    EXPECT_GT(View().horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace tarn::editor::test
