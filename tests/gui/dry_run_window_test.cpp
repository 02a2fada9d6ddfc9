// File, Dry Run: the script runs without changing anything, the progress
// window's status shows each would-line, and the run ends with the list of
// them under the summary.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include "commands/alert_cmd.h"
#include "commands/file_action_cmd.h"
#include "editor/gui_run_host.h"
#include "editor/progress_dlg.h"
#include "editor/would_list_dlg.h"
#include "editor_fixture.h"
#include "modal_answers.h"

namespace tarn::editor::test {
namespace {

// Copies of the closing list's texts, taken while the dialog is open, so that a test can check
// them after the run has returned.
struct ShownList {
    QString title;
    QString summary;
    QString heading;
    QStringList lines;
};

// Runs `run` and reads the list it ends with.
template <typename Run>
ShownList DryRunList(Run run) {
    // The lambda below fills this through a reference while run() is still on the stack. It stays
    // empty if no list came.
    ShownList shown;
    // Set up before run(), because the run does not return until its modal list has been closed.
    auto answer = AnswerNextModal([&shown](QWidget* modal) {
        auto* list = As<WouldListDlg>(modal);
        // A failed ASSERT leaves just the lambda, before any field of `shown` is filled. The
        // caller's own expectations then see empty texts.
        ASSERT_NE(list, nullptr) << modal->windowTitle().toStdString();
        shown.title = list->windowTitle();
        shown.summary = list->Summary()->text();
        shown.heading = list->Heading()->text();
        for (int i = 0; i < list->List()->count(); ++i)
            shown.lines << list->List()->item(i)->text();
        // Closes the list, which lets run() return.
        list->accept();
    });
    run();
    return shown;
}

class DryRunTest : public EditorTest {
  protected:
    // Copies `victim`, then deletes it.
    void AddFileActions() {
        // A real file with content, so that a real run has something to copy and delete and a dry
        // run has something to leave alone.
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        auto copy = std::make_unique<CFileActionCmd>();
        copy->mAction = CFileActionCmd::ACTION_COPY;
        copy->mSource = victim.toStdString();
        copy->mDest = copied.toStdString();
        auto remove = std::make_unique<CFileActionCmd>();
        remove->mAction = CFileActionCmd::ACTION_DELETE;
        remove->mSource = victim.toStdString();
        // The raw pointer is kept as the anchor for the next insertion, as the unique_ptr gives up
        // the command here.
        CBaseCmd* first = copy.release();
        // Root's first child is the Lloop and its next sibling is b, so the script becomes Script
        // { Lloop { a1 } b copy delete }. The copy has to come first: in a real run the delete
        // removes its source.
        InsertAfter(*Doc().Script().Root().mChild->mNext, *first);
        InsertAfter(*first, *remove.release());
        // The commands were put straight into the model, so the tree is filled again to match it.
        View().Refill();
    }

    // Dry runs the file actions with an Alert after them; returns the
    // progress window's status when the Alert shows.
    QString StatusAtAnAlertAfterTheFileActions() {
        AddFileActions();
        auto alert = std::make_unique<CAlertCmd>();
        alert->mMessage = "Done";
        // Walks to the last top-level command, here the delete, so the Alert runs when both file
        // actions are done.
        CBaseCmd* last = Doc().Script().Root().mChild;
        while (last->mNext != nullptr) last = last->mNext;
        InsertAfter(*last, *alert.release());
        View().Refill();
        QString status;
        bool alerted = false;
        bool listed = false;
        // The run blocks in two modals, first the Alert's box and then the list. A repeating timer
        // still fires in their event loops and can answer both. It is declared after the locals
        // the lambda captures, so it is destroyed before them.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The active modal is the Alert's box, so the progress window has to be looked up
                // among the top-level windows. Its status is read before the click, while the
                // script still waits at the Alert.
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (auto* progress = qobject_cast<CProgressDlg*>(window)) {
                        status = progress->StatusLabel()->text();
                        alerted = true;
                    }
                }
                // Lets the script go on to its end, where the list comes up.
                box->button(QMessageBox::Ok)->click();
            } else if (auto* list = qobject_cast<WouldListDlg*>(modal)) {
                listed = true;
                list->accept();
                // The list is the last modal of the run, so nothing is left to watch for.
                watch.stop();
            }
        });
        watch.start();
        // The second argument asks for a dry run. RunActsForRealAfterwards leaves it out to get a
        // real one.
        Doc().RunScript(false, true);
        EXPECT_TRUE(alerted) << "no progress window when the Alert showed";
        EXPECT_TRUE(listed);
        return status;
    }

    // Must stay above the two paths, whose initializers use it: members are initialized in
    // declaration order. Its destructor removes the folder with whatever a test left in it.
    QTemporaryDir folder;
    QString victim = folder.filePath(QStringLiteral("victim.txt"));
    QString copied = folder.filePath(QStringLiteral("copy.txt"));
};

TEST_F(DryRunTest, AFileActionChangesNothingAndTheListSaysWhatItWouldHaveDone) {
    AddFileActions();
    // Goes through the action, so the wiring from the menu item to the run is covered as well.
    const ShownList shown = DryRunList([this] { frame->Action(ID_DRY_RUN)->trigger(); });

    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_FALSE(QFile::exists(copied));
    EXPECT_EQ(shown.title, "Dry Run");
    EXPECT_EQ(shown.summary, "Script completed OK (dry run: nothing was changed)");
    EXPECT_EQ(shown.heading, "What the commands would have done:");
    // One line for each file action, in script order. The loop and the comments add none.
    EXPECT_EQ(shown.lines,
              (QStringList{"Copy file " + victim + " to " + copied, "Delete file " + victim}));
    // The summary was shown in the list, not in a box of its own.
    EXPECT_TRUE(MessageBoxes::Shown().isEmpty());
    EXPECT_FALSE(Doc().Script().DryRun()) << "the next Run is a real one";
}

TEST_F(DryRunTest, WithoutASummaryTheListStillComesAndSaysItWasDry) {
    // Turns the closing summary off. With no file action added either, the list has no lines and
    // shows its fallback texts.
    Doc().Script().Root().mShowOkAtEnd = 0;
    const ShownList shown = DryRunList([this] { Doc().RunScript(false, true); });

    EXPECT_EQ(shown.summary, "Dry run: nothing was changed");
    EXPECT_EQ(shown.heading, "No command would have changed anything.");
    EXPECT_TRUE(shown.lines.isEmpty());
}

TEST_F(DryRunTest, TheStatusShowsTheLabelsAsARealRunDoes) {
    CAlertCmd alert;
    alert.mMessage = "Done";
    // The expected text comes from an Alert with the same message, so the label's format is not
    // repeated here. When the box is up, the Alert's own label has replaced the would-lines of the
    // file actions.
    EXPECT_EQ(StatusAtAnAlertAfterTheFileActions().toStdString(), alert.GetLabel());
}

TEST_F(DryRunTest, WithTheStatusFieldOffNoWouldLineShows) {
    // The helper still insists on a progress window, so the empty text means an empty status and
    // not a missing window.
    Doc().Script().Root().mProgress.Status = 0;
    EXPECT_EQ(StatusAtAnAlertAfterTheFileActions().toStdString(), "");
}

TEST_F(DryRunTest, WithoutAutomaticStatusNoWouldLineShows) {
    Doc().Script().Root().mProgress.AutoStatus = 0;
    EXPECT_EQ(StatusAtAnAlertAfterTheFileActions().toStdString(), "");
}

TEST_F(DryRunTest, RunActsForRealAfterwards) {
    AddFileActions();
    DryRunList([this] { Doc().RunScript(false, true); });
    // Queued after the dry run, whose summary comes in the list and needs no answer. The real run
    // shows its summary in a box.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);  // the summary

    EXPECT_EQ(Doc().RunScript(false), RUN_OK);

    EXPECT_FALSE(QFile::exists(victim));
    EXPECT_TRUE(QFile::exists(copied));
    // Counts both runs: the dry one added no box and the real one exactly one.
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_EQ(MessageBoxes::Shown()[0].text, "Script completed OK");
}

TEST_F(DryRunTest, TheItemSitsBetweenRunAndDebugWithItsPromptAndToolTip) {
    QAction* dry = frame->Action(ID_DRY_RUN);
    EXPECT_EQ(dry->text(), "Dr&y Run");
    EXPECT_EQ(dry->toolTip(), "Dry run script");
    EXPECT_EQ(dry->statusTip(), "Run the script without changing anything");
    EXPECT_FALSE(dry->icon().isNull());
    const QList<QAction*> buttons = frame->StandardBar()->actions();
    const qsizetype at = buttons.indexOf(dry);
    // Rules out -1 for a missing button and 0 for one with nothing before it, so at - 1 is a valid
    // index. QList::value gives a null pointer past the end, so a missing neighbour fails the
    // comparison and does not crash.
    ASSERT_GT(at, 0);
    EXPECT_EQ(buttons.value(at - 1), frame->Action(ID_RUN));
    EXPECT_EQ(buttons.value(at + 1), frame->Action(ID_DEBUG));
    QList<QAction*> items;
    // If no menu has this text, `items` stays empty, indexOf gives -1 and the ASSERT below stops
    // the test.
    for (QAction* menu : frame->menuBar()->actions()) {
        if (menu->text() == "&File") items = menu->menu()->actions();
    }
    const qsizetype item = items.indexOf(dry);
    ASSERT_GT(item, 0);
    EXPECT_EQ(items.value(item - 1), frame->Action(ID_RUN));
    EXPECT_EQ(items.value(item + 1), frame->Action(ID_DEBUG));
}

// Drives the host directly, without a main frame or a script, to check how one would-line is
// formatted.
TEST(DryRunHost, ShowsEachWouldLineInTheProgressStatusOnOneLine) {
    QWidget main;
    GuiRunHost host(&main);
    host.SetDryRun(true);
    std::unique_ptr<ProgressWindow> window = host.CreateProgressWindow();
    // A borrowed pointer: `window` owns the dialog and has to outlive its use.
    auto* progress = dynamic_cast<CProgressDlg*>(window.get());
    ASSERT_NE(progress, nullptr);

    // The real line break must come out as a backslash and an n in both places. The status also
    // puts "Would" in front and lowers the first letter, so "Execute the…" becomes "Would execute
    // the…", while the recorded line keeps its capital.
    host.RecordWould("Execute the script rm a\nrm b", "Execute");

    EXPECT_EQ(progress->StatusLabel()->text(), "Would execute the script rm a\\nrm b");
    EXPECT_EQ(host.WouldLines(), (QStringList{"Execute the script rm a\\nrm b"}));
}

}  // namespace
}  // namespace tarn::editor::test
