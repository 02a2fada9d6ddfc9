// The editor nests commands no deeper than a script file may hold, so that
// every script it saves opens again.
#include <QTemporaryDir>
#include <algorithm>

#include "commands/if_cmd.h"
#include "editor_fixture.h"
#include "model/file_format.h"
#include "model/tree_walk.h"
#include "tree_drag.h"

namespace tarn::editor::test {
namespace {

// The case names and the checks of the message text spell this limit out as 10000, so they have to
// change along with it.
constexpr size_t kLimit = format::kMaxNestingDepth;

struct NestCase {
    const char* name;
    size_t chain;  // Ifs, each inside the one before; the deepest is selected
    int mode;
    bool twoLevels;  // a Lloop holding a Comment, as a paste brings it
    bool refused;
};

// The root is level 0 and the selected If is at level `chain`. Into puts the new command one level
// below it, before and after on the same level, and a Lloop's Comment lies one deeper still. So
// with a chain of 9999, two levels after end at 10000 and fit, while two levels into end at 10001
// and are refused.
const NestCase kNestCases[] = {
    {"one_command_into_level_10000", kLimit, INSERT_INTO, false, true},
    {"one_command_after_level_10000", kLimit, INSERT_AFTER, false, false},
    {"one_command_before_level_10000", kLimit, INSERT_BEFORE, false, false},
    {"two_levels_after_level_10000", kLimit, INSERT_AFTER, true, true},
    {"two_levels_after_level_9999", kLimit - 1, INSERT_AFTER, true, false},
    {"two_levels_into_level_9998", kLimit - 2, INSERT_INTO, true, false},
    {"two_levels_into_level_9999", kLimit - 1, INSERT_INTO, true, true},
};

// Gives the level of the deepest command, or 0 for a root without children.
size_t Depth(const CBaseCmd& root) {
    size_t deepest = 0;
    ForEachInTree(
        root, [&deepest](const CBaseCmd&, size_t depth) { deepest = std::max(deepest, depth); });
    return deepest;
}

// Puts a chain of `count` Ifs, each inside the one before, below `root`;
// returns the innermost.
CBaseCmd* NestIfs(CBaseCmd& root, size_t count) {
    // A count of 0 gives back `root` itself.
    CBaseCmd* deepest = &root;
    for (size_t i = 0; i < count; ++i) {
        auto* inner = new CIfCmd;
        InsertFirstChild(*deepest, *inner);
        deepest = inner;
    }
    return deepest;
}

class NestingLimitTest : public EditorTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(NestingLimitTest, AnInsertThatWouldPassTheLimitIsRefused) {
    const NestCase& c = GetParam();
    CRootCmd& root = Doc().Script().Root();
    CBaseCmd* deepest = NestIfs(root, c.chain);
    View().Refill();
    // The Ifs differ only by identity, so the row is found by comparing command pointers.
    for (QTreeWidgetItemIterator it(&View()); *it != nullptr; ++it) {
        if (CScriptView::CommandOf(*it) == deepest) View().setCurrentItem(*it);
    }
    ASSERT_EQ(View().SelectedCommand(), deepest);
    const size_t before = Depth(root);
    std::unique_ptr<CBaseCmd> command = Comment("new");
    if (c.twoLevels) {
        command = std::make_unique<CListLoopCmd>();
        InsertFirstChild(*command, *Comment("inner").release());
    }
    Doc().SetInsertMode(c.mode);
    // Queued before the insert, which shows its message box while it runs, and only where a
    // refusal is expected.
    if (c.refused) MessageBoxes::QueueAnswer(QMessageBox::Ok);

    EXPECT_EQ(View().InsertCommand(std::move(command), false), !c.refused);
    // The insert mode goes back to INSERT_AFTER whether the insert was made or refused.
    EXPECT_EQ(Doc().InsertMode(), INSERT_AFTER);
    EXPECT_LE(Depth(root), kLimit);
    if (c.refused) {
        // A refusal has to leave the tree as deep as it was and the document unmodified.
        EXPECT_EQ(Depth(root), before);
        EXPECT_FALSE(Doc().IsModified());
        ASSERT_EQ(MessageBoxes::Shown().size(), 1);
        EXPECT_TRUE(MessageBoxes::Shown()[0].text.contains("10000"));
        return;
    }
    // What the editor made, the editor opens.
    QTemporaryDir folder;
    const QString path = folder.filePath("deep.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    // On failure the first message shown is printed; value(0) gives an empty entry if there was
    // none.
    ASSERT_TRUE(Doc().OpenDocument(path)) << MessageBoxes::Shown().value(0).text.toStdString();
    // The root is fetched again, as `root` was taken before the file was opened.
    EXPECT_LE(Depth(Doc().Script().Root()), kLimit);
}

INSTANTIATE_TEST_SUITE_P(Places, NestingLimitTest, ::testing::ValuesIn(kNestCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Way { MoveIn, Drag, CtrlDrag };

struct DeeperCase {
    const char* name;
    size_t chain;  // Ifs, each inside the one before; the deepest holds an If and b
    Way way;       // how b goes into that If
    bool refused;
};

// The If and b both start at level chain + 1, and the move takes b to chain + 2. A chain of 9998
// therefore ends at 10000 and is allowed; 9999 would end at 10001.
const DeeperCase kDeeperCases[] = {
    {"move_in_to_level_10000", kLimit - 2, Way::MoveIn, false},
    {"move_in_to_level_10001", kLimit - 1, Way::MoveIn, true},
    {"drag_into_level_10000", kLimit - 2, Way::Drag, false},
    {"drag_into_level_10001", kLimit - 1, Way::Drag, true},
    {"ctrl_drag_into_level_10001", kLimit - 1, Way::CtrlDrag, true},
};

class DeeperMoveTest : public EditorTest, public ::testing::WithParamInterface<DeeperCase> {};

TEST_P(DeeperMoveTest, AMoveThatWouldPassTheLimitIsRefused) {
    const DeeperCase& c = GetParam();
    CRootCmd& root = Doc().Script().Root();
    CBaseCmd* deepest = NestIfs(root, c.chain);
    auto* target = new CIfCmd;
    InsertFirstChild(*deepest, *target);
    CBaseCmd* b = Comment("b").release();
    // b comes right after the target If on the same level, so moving it in has that If to go into.
    InsertAfter(*target, *b);
    // Every row starts at the left, so that the deepest ones can be seen.
    View().setIndentation(0);
    View().Refill();
    frame->show();
    // The drag aims at points on rows, which need a window that is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTreeWidgetItem* bItem = View().ItemFor(*b);
    View().scrollToItem(bItem);
    View().setCurrentItem(bItem);
    const size_t before = Depth(root);
    if (c.refused) MessageBoxes::QueueAnswer(QMessageBox::Ok);

    if (c.way == Way::MoveIn) {
        View().MoveSelected(MoveDirection::In);
    } else {
        // The middle of the row stands for a drop into the If, rather than beside it.
        const QPoint at = PointOn(View(), View().ItemFor(*target), RowPart::Middle);
        DragItem(View(), bItem, at, c.way == Way::CtrlDrag ? Qt::ControlModifier : Qt::NoModifier);
    }
    // b and the empty If share the deepest level, so a move that succeeds adds exactly one, as
    // from 9999 to 10000.
    EXPECT_EQ(Depth(root), c.refused ? before : before + 1);
    EXPECT_LE(Depth(root), kLimit);
    EXPECT_EQ(Doc().IsModified(), !c.refused);
    if (c.refused) {
        ASSERT_EQ(MessageBoxes::Shown().size(), 1);
        EXPECT_TRUE(MessageBoxes::Shown()[0].text.contains("10000"));
        return;
    }
    // The very same command object has to be moved. The Ctrl drag has only a refused case and does
    // not get this far.
    EXPECT_EQ(target->mChild, b);
    Doc().UndoStack().undo();
    EXPECT_EQ(Depth(root), before);
    Doc().UndoStack().redo();
    // Redo has to reach the full limit again, not stop short of it.
    EXPECT_EQ(Depth(root), kLimit);
}

INSTANTIATE_TEST_SUITE_P(Moves, DeeperMoveTest, ::testing::ValuesIn(kDeeperCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
