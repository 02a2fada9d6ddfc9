// View, Problems and the warning mark: the editor shows what tarn-cli check
// finds, again after each change, and a double click on a problem selects
// its command.
#include "editor/problems_dock.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include "commands/file_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/write_cmd.h"
#include "editor/icons.h"
#include "editor/script_problems.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// The fixture's loop has no variable: one problem.
class ProblemsDockTest : public EditorTest {
  protected:
    // The base class has to run first, as it creates the frame whose problems are rechecked here.
    // Without the recheck the list would not yet show the loop's problem that the tests start
    // from.
    void SetUp() override {
        EditorTest::SetUp();
        // The fixture built its tree without an undo step.
        frame->Problems().Recheck();
    }

    // Asks the frame for the model on each call, so a test can use it only after SetUp.
    QAbstractItemModel& Rows() { return *frame->ProblemsList()->List()->model(); }

    // Joins the cells of a row with " | ", which lets one string comparison check the index, the
    // label and the problem together.
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        for (int row = 0; row < Rows().rowCount(); ++row) {
            std::string line;
            for (int column = 0; column < Rows().columnCount(); ++column) {
                line += (column == 0 ? "" : " | ") +
                        Rows().data(Rows().index(row, column)).toString().toStdString();
            }
            rows.push_back(line);
        }
        return rows;
    }

    // Waits for the check that follows a change.
    bool ListedBecomes(const std::vector<std::string>& expected) {
        // Waiting runs the event loop, which the delayed check needs in order to happen at all. It
        // ends as soon as the rows match and gives false after five seconds.
        return QTest::qWaitFor([&] { return Listed() == expected; }, 5000);
    }

    // Looking an item up also selects it, so a test that cares about the selection has to select
    // again afterwards.
    QTreeWidgetItem* ItemNamed(const std::string& name) {
        Select(name);
        return View().SelectedItem();
    }

    // An ASSERT in a helper leaves only the helper; the test itself goes on after a failed
    // insertion.
    void InsertWriteAfter(const std::string& name) {
        Select(name);
        ASSERT_TRUE(View().InsertCommand(std::make_unique<CWriteCmd>(), false));
    }
};

// The first cell is the command's place in the script, counted through the containers: the loop is
// 1, its child a1 is 2, b is 3, so a command inserted after b is 4.
const std::string kLoopProblem = "1 | For all items in list | the loop variable has no name";
const std::string kWriteProblem = "4 | Write to file <<blank>> | the file name is empty";

// Icons have no comparison of their own, so they are compared as pixels. One common format keeps
// two equal pictures from differing merely in how they are stored.
QImage Drawn(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ProblemsDockTest, ListsIndexLabelAndProblem) {
    EXPECT_EQ(Listed(), std::vector<std::string>{kLoopProblem});
    EXPECT_EQ(Rows().headerData(2, Qt::Horizontal).toString(), "Problem");
}

TEST_F(ProblemsDockTest, MarksThePictureOfACommandWithAProblem) {
    const std::vector<QIcon> plain = TreeIcons();
    const QImage loop = Drawn(ItemNamed("Lloop")->icon(0));
    // The first check proves that something was added to the plain picture, the second that it is
    // the warning mark. The command without a problem keeps its plain picture.
    EXPECT_NE(loop, Drawn(plain[6]));
    EXPECT_EQ(loop, Drawn(WithWarningMark(plain[6])));
    EXPECT_EQ(Drawn(ItemNamed("b")->icon(0)), Drawn(plain[13]));
}

TEST_F(ProblemsDockTest, ABreakpointAndAProblemShowBothMarks) {
    const std::vector<QIcon> plain = TreeIcons();
    Select("Lloop");
    frame->Action(ID_TOGGLE_BREAKPOINT)->trigger();
    // The order of the two marks matters to a pixel comparison: the breakpoint goes on first and
    // the warning over it.
    EXPECT_EQ(Drawn(ItemNamed("Lloop")->icon(0)),
              Drawn(WithWarningMark(WithBreakpointMark(plain[6]))));
    // Taking the breakpoint away must leave the warning, so the marks are independent of each
    // other.
    frame->Action(ID_TOGGLE_BREAKPOINT)->trigger();
    EXPECT_EQ(Drawn(ItemNamed("Lloop")->icon(0)), Drawn(WithWarningMark(plain[6])));
}

TEST_F(ProblemsDockTest, FollowsEachChangeAndItsUndo) {
    InsertWriteAfter("b");
    EXPECT_TRUE(ListedBecomes({kLoopProblem, kWriteProblem})) << testing::PrintToString(Listed());
    EXPECT_NE(Drawn(ItemNamed("Write")->icon(0)), Drawn(TreeIcons()[2]));
    // Undo and redo have to start a check just as the insertion did; neither goes through
    // InsertWriteAfter.
    Doc().UndoStack().undo();
    EXPECT_TRUE(ListedBecomes({kLoopProblem})) << testing::PrintToString(Listed());
    Doc().UndoStack().redo();
    EXPECT_TRUE(ListedBecomes({kLoopProblem, kWriteProblem})) << testing::PrintToString(Listed());
}

// A file name put into a command line as it is: a warning, in the list
// like a problem.
TEST_F(ProblemsDockTest, ListsAWarningOfAnUnquotedLoopVariable) {
    auto loop = std::make_unique<CFileLoopCmd>();
    loop->mVariable = "f";
    auto run = std::make_unique<CRunCmd>();
    run->mCommand = "ls -l [f] [:sh:f]";
    // The child is linked in before the loop is moved into the view, since the local pointer is
    // empty after that move. Release gives up the ownership held here.
    InsertFirstChild(*loop, *run.release());
    Select("b");
    ASSERT_TRUE(View().InsertCommand(std::move(loop), false));
    // The loop is 4 and its child 5, the row listed. The command uses the variable twice, but only
    // the plain [f] is reported, not the quoted [:sh:f].
    EXPECT_TRUE(
        ListedBecomes({kLoopProblem,
                       "5 | Run ls -l [f] [:sh:f] | warning: the loop variable \"f\" is put "
                       "unquoted into the command as [f]: write [:sh:f]"}))
        << testing::PrintToString(Listed());
}

TEST_F(ProblemsDockTest, TheMarkTellsItsProblem) {
    EXPECT_EQ(ItemNamed("Lloop")->data(0, Qt::ToolTipRole).toString(),
              "the loop variable has no name");
    EXPECT_EQ(ItemNamed("b")->data(0, Qt::ToolTipRole).toString(), "");
}

TEST_F(ProblemsDockTest, ANewScriptHasNone) {
    const QLabel* none = frame->ProblemsList()->NoneLabel();
    // isVisibleTo asks whether the label would show if the dock did, so the test works without a
    // window on the screen.
    EXPECT_FALSE(none->isVisibleTo(frame->ProblemsList()));
    ASSERT_TRUE(Doc().NewDocument());
    EXPECT_TRUE(ListedBecomes({})) << testing::PrintToString(Listed());
    EXPECT_TRUE(none->isVisibleTo(frame->ProblemsList()));
    EXPECT_EQ(none->text(), "No problems found");
    EXPECT_FALSE(frame->ProblemsList()->List()->isVisibleTo(frame->ProblemsList()));
}

TEST_F(ProblemsDockTest, ColumnsFitTheirTextsAndTheLastTakesTheRest) {
    frame->resize(900, 500);
    frame->show();
    frame->ProblemsList()->show();
    // The section widths are read only once the window is exposed, when the layout has given the
    // list its real size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTreeView* list = frame->ProblemsList()->List();
    const QHeaderView* header = list->header();
    EXPECT_GE(header->sectionSize(1),
              list->fontMetrics().horizontalAdvance(QStringLiteral("For all items in list")));
    EXPECT_LT(header->sectionSize(0), 100);
    // The sum equals the viewport exactly, so the columns leave no gap at the right and need no
    // horizontal scrolling.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
              list->viewport()->width());
}

TEST_F(ProblemsDockTest, DoubleClickSelectsTheCommand) {
    frame->show();
    frame->ProblemsList()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // Starts from another command, so that the loop can only be selected by the double click.
    Select("Script");
    QTreeView* list = frame->ProblemsList()->List();
    const QRect row = list->visualRect(Rows().index(0, 1));
    ASSERT_TRUE(row.isValid());
    // What a mouse gives: the first click, then the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_NE(View().SelectedCommand(), nullptr);
    EXPECT_EQ(View().SelectedCommand()->Tag(), "Lloop");
}

// A double click right after a change, before the idle check, still finds
// the command that is there now.
TEST_F(ProblemsDockTest, SelectingWhileACheckWaitsChecksFirst) {
    InsertWriteAfter("b");
    // Guards the premise: had the check already run, the next call would pass without proving
    // anything.
    ASSERT_TRUE(frame->Problems().Pending());
    Select("Script");
    // Rows count from 0, so 1 is the second problem, that of the new command. Before the waiting
    // check runs, the list knows only the loop's problem in row 0.
    frame->ProblemsList()->SelectCommandOf(1);
    ASSERT_NE(View().SelectedCommand(), nullptr);
    EXPECT_EQ(View().SelectedCommand()->Tag(), "Write");
}

}  // namespace
}  // namespace tarn::editor::test
