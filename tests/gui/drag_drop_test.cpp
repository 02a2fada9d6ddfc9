// Dragging in the tree moves a command with its subtree, Ctrl+dragging
// copies it, and what another copy of the editor drops is copied.
#include <QAction>

#include "editor/clipboard.h"
#include "model/root_cmd.h"
#include "move_fixture.h"
#include "tree_drag.h"

namespace tarn::editor::test {
namespace {

struct DragCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* dragged;
    // The name of a row in the tree; Script is the root's row, which the outline writes as Root.
    const char* target;
    RowPart part;
    bool ctrl;
    const char* after;  // the outline afterwards; null where the drop is refused
};

// googletest finds this through the namespace of DragCase and prints the name in place of the raw
// bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// The tree starts as Root{Lloop{a1 a2} b If c}. Dropping a1 on the lower part of b takes it out of
// the loop and puts it after b: Root{Lloop{a2} b a1 If c}. The middle of a container means inside
// it, as the first child. A move that would change nothing, such as b to just before If, is
// refused, while a copy of b next to b is allowed. A container dropped into itself is refused with
// or without Ctrl.
const DragCase kDrags[] = {
    {"upper_part_puts_it_before", "c", "b", RowPart::Upper, false, "Root{Lloop{a1 a2} c b If}"},
    {"lower_part_puts_it_after", "a1", "b", RowPart::Lower, false, "Root{Lloop{a2} b a1 If c}"},
    {"middle_of_a_container_puts_it_first_inside", "c", "Lloop", RowPart::Middle, false,
     "Root{Lloop{c a1 a2} b If}"},
    {"middle_of_an_empty_container", "b", "If", RowPart::Middle, false,
     "Root{Lloop{a1 a2} If{b} c}"},
    {"lower_half_of_a_command_that_holds_none_puts_it_after", "b", "c", RowPart::LowerHalf, false,
     "Root{Lloop{a1 a2} If c b}"},
    {"lower_part_of_a_container_puts_it_after_the_container", "c", "Lloop", RowPart::Lower, false,
     "Root{Lloop{a1 a2} c b If}"},
    {"a_container_goes_with_its_children", "Lloop", "c", RowPart::Lower, false,
     "Root{b If c Lloop{a1 a2}}"},
    {"middle_of_the_root_puts_it_first", "c", "Script", RowPart::Middle, false,
     "Root{c Lloop{a1 a2} b If}"},
    {"refused_before_the_root", "b", "Script", RowPart::Upper, false, nullptr},
    {"refused_into_itself", "Lloop", "Lloop", RowPart::Middle, false, nullptr},
    {"refused_before_its_own_child", "Lloop", "a1", RowPart::Upper, false, nullptr},
    {"refused_after_its_own_child", "Lloop", "a2", RowPart::Lower, false, nullptr},
    {"refused_where_it_already_is", "b", "If", RowPart::Upper, false, nullptr},
    {"ctrl_copies", "b", "c", RowPart::Lower, true, "Root{Lloop{a1 a2} b If c b}"},
    {"ctrl_copies_next_to_itself", "b", "b", RowPart::Lower, true, "Root{Lloop{a1 a2} b b If c}"},
    {"ctrl_copies_a_container_with_its_children", "Lloop", "If", RowPart::Middle, true,
     "Root{Lloop{a1 a2} b If{Lloop{a1 a2}} c}"},
    {"ctrl_refused_into_itself", "Lloop", "Lloop", RowPart::Middle, true, nullptr},
};

class DragDropTest : public MoveFixture, public ::testing::WithParamInterface<DragCase> {
  protected:
    void SetUp() override {
        MoveFixture::SetUp();
        frame->show();
        // The drags aim at points on the tree's rows, so the window has to be on screen first. A
        // failed assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
};

TEST_P(DragDropTest, DropsWhereTheIndicatorShows) {
    const DragCase& c = GetParam();
    QTreeWidgetItem* target = Item(c.target);
    QTreeWidgetItem* dragged = Item(c.dragged);
    // Taken before the drop, as is the outline below: the pointer tells a moved command from a
    // copy, the outline compares the whole subtree.
    const CBaseCmd* command = CScriptView::CommandOf(dragged);
    const std::string draggedOutline = ModelOutline(*command);
    const DragResult result = DragItem(View(), dragged, PointOn(View(), target, c.part),
                                       c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // A refused drop still starts a drag; the refusal shows in the returned action and the
    // untouched tree.
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Outline(), c.after != nullptr ? c.after : kMoveStart);
    EXPECT_EQ(Doc().IsModified(), c.after != nullptr);
    if (c.after == nullptr) {
        EXPECT_EQ(result.action, Qt::IgnoreAction);
        EXPECT_FALSE(frame->Action(ID_EDIT_UNDO)->isEnabled());
        return;
    }
    EXPECT_EQ(result.action, c.ctrl ? Qt::CopyAction : Qt::MoveAction);
    EXPECT_EQ(frame->Action(ID_EDIT_UNDO)->text(), c.ctrl ? "&Undo Paste" : "&Undo Move");
    // The dropped command is selected: the same one when moved.
    ASSERT_NE(View().SelectedCommand(), nullptr);
    EXPECT_EQ(ModelOutline(*View().SelectedCommand()), draggedOutline);
    // A move keeps the command object itself, so the pointers match; a copy selects a new object
    // with an equal outline.
    EXPECT_EQ(View().SelectedCommand() == command, !c.ctrl);
}

INSTANTIATE_TEST_SUITE_P(Drops, DragDropTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the drag does not even start, unlike a refused drop. The fixture takes parameters but this
// is a plain TEST_F, so GetParam must not be called in it.
TEST_F(DragDropTest, TheRootIsNotDragged) {
    EXPECT_FALSE(
        DragItem(View(), Item("Script"), PointOn(View(), Item("c"), RowPart::Lower)).started);
    EXPECT_EQ(Outline(), kMoveStart);
}

TEST_F(DragDropTest, WhatAnotherCopyDropsIsCopied) {
    // Another running editor's drag carries the clipboard's data and no
    // link to this tree, so even a plain drag copies.
    CRootCmd elsewhere;
    auto loop = std::make_unique<CListLoopCmd>();
    // The tree takes over each command it is given, hence release.
    InsertFirstChild(*loop, *Comment("x").release());
    InsertFirstChild(elsewhere, *loop.release());
    const std::unique_ptr<QMimeData> data(CommandMimeData(*elsewhere.mChild));
    EXPECT_EQ(
        SendDrop(View(), data.get(), PointOn(View(), Item("b"), RowPart::Lower), Qt::NoModifier),
        Qt::CopyAction);
    EXPECT_EQ(Outline(), "Root{Lloop{a1 a2} b Lloop{x} If c}");
    EXPECT_EQ(frame->Action(ID_EDIT_UNDO)->text(), "&Undo Paste");
    // The tree the data was made from still has its loop, though no Ctrl was held.
    EXPECT_EQ(ModelOutline(elsewhere), "Root{Lloop{x}}");
}

}  // namespace
}  // namespace tarn::editor::test
