// Breakpoints in the editor: F9 and the menus toggle the selected
// command's, its picture shows a red mark, a debug run stops there, and
// the profile remembers them for the file (never in it) until the file
// changes.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "debugger_stops.h"
#include "editor/debug_dlg.h"
#include "editor_fixture.h"
#include "runtime/script_io.h"
#include "support/file_bytes.h"

namespace tarn::editor::test {
namespace {

// Asks for the icon at 16 by 16, the grid to which the pixel positions in the tests refer.
QImage Picture(const QTreeWidgetItem* item) {
    return item->data(0, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
}

// Uses thresholds, not one exact colour, so the shade of the mark may vary. The alpha limit keeps
// a nearly transparent pixel from counting as red.
bool IsRed(const QColor& color) {
    return color.red() > 160 && color.green() < 80 && color.blue() < 80 && color.alpha() > 200;
}

class BreakpointTest : public EditorTest {
  protected:
    // QSettings outlasts the frame, so marks left by one test could otherwise be read by the next.
    void TearDown() override {
        QSettings().remove(QStringLiteral("Breakpoints"));
        EditorTest::TearDown();
    }

    // The outline names of the commands with a breakpoint, in tree order.
    std::string Marked() {
        std::string names;
        for (QTreeWidgetItemIterator it(&View()); *it != nullptr; ++it) {
            const CBaseCmd* command = CScriptView::CommandOf(*it);
            if (!command->mBreakpoint) continue;
            // Comment commands all share one tag, so they are told apart by their labels; any
            // other command appears under its tag. Marks on a1 and b give "a1 b".
            const std::string name =
                command->Tag() == "Comment" ? command->GetLabel() : std::string(command->Tag());
            names += (names.empty() ? "" : " ") + name;
        }
        return names;
    }
    void Toggle(const std::string& name) {
        // The action works on the selected command, so the selection comes first and stays on
        // `name` afterwards.
        Select(name);
        frame->Action(ID_TOGGLE_BREAKPOINT)->trigger();
    }
    // A new editing session on `path`.
    void Reopen(const QString& path) {
        // The old frame is destroyed here with its document and view, so item pointers taken
        // before this call must not be used after it.
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->OpenFile(path));
    }
    QString SavedPath() {
        // Saves the document as it stands at the call. The tests call this before they toggle
        // anything, so the file starts out without marks in the profile.
        const QString path = folder.filePath(QStringLiteral("marked.trn"));
        EXPECT_TRUE(Doc().SaveTo(path));
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(BreakpointTest, F9TogglesTheSelectedCommandsBreakpointAndItsRedMark) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select("b");
    QTreeWidgetItem* item = View().currentItem();
    // Taken before the first toggle; the picture after the second F9 must equal it exactly. Pixel
    // (4, 4) lies inside the red mark and (12, 12) outside it.
    const QImage plain = Picture(item);
    EXPECT_FALSE(IsRed(plain.pixelColor(4, 4)));
    View().setFocus();

    QTest::keyClick(&View(), Qt::Key_F9);
    EXPECT_EQ(Marked(), "b");
    EXPECT_TRUE(IsRed(Picture(item).pixelColor(4, 4)));
    // The rest of the picture is the command's own.
    EXPECT_EQ(Picture(item).pixelColor(12, 12), plain.pixelColor(12, 12));
    // A breakpoint is not part of the script's content, so setting one must not ask for a save.
    EXPECT_FALSE(Doc().IsModified());

    QTest::keyClick(&View(), Qt::Key_F9);
    EXPECT_EQ(Marked(), "");
    EXPECT_EQ(Picture(item), plain);
}

TEST_F(BreakpointTest, TheEditMenuAndTheItemsMenuOfferTheToggle) {
    QAction* toggle = frame->Action(ID_TOGGLE_BREAKPOINT);
    EXPECT_EQ(toggle->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(toggle->toolTip(), "Toggle breakpoint");
    EXPECT_EQ(toggle->statusTip(), "Set or clear the breakpoint of the selected command");
    bool inEdit = false;
    for (QAction* menu : frame->menuBar()->actions()) {
        if (menu->text() == "&Edit") inEdit = menu->menu()->actions().contains(toggle);
    }
    EXPECT_TRUE(inEdit);
    Select("a1");
    QAction* item = frame->ItemContextMenu()->actions().last();
    // The item is picked by its position as the last one, so its text is checked before it is
    // triggered.
    ASSERT_EQ(item->text(), "Toggle &Breakpoint");
    item->trigger();
    EXPECT_EQ(Marked(), "a1");
}

TEST_F(BreakpointTest, AMarkFollowsItsCommandThroughDeleteAndUndo) {
    Toggle("b");
    Select("b");
    View().DeleteSelected();
    EXPECT_EQ(Marked(), "");
    Doc().UndoStack().undo();
    EXPECT_EQ(Marked(), "b");
    Select("b");
    // The item is looked up anew after the undo, since a pointer from before the delete might no
    // longer be valid.
    EXPECT_TRUE(IsRed(Picture(View().currentItem()).pixelColor(4, 4)));
}

TEST_F(BreakpointTest, ADebugRunStopsThereAfterRun) {
    Doc().Script().Root().mShowOkAtEnd = 0;
    Toggle("b");
    // Every stop, in order, by the command it stopped before, as Run ends it.
    QStringList stops;
    RunTaken taken(
        [&stops](const CDebugDlg& debugger) { stops << debugger.CommandLabel()->text(); });
    bool runActionsEnabled = true;
    QTimer driver;
    driver.setInterval(10);
    // RunScript below does not return until the run ends, so the debugger is operated from a timer
    // that fires in the event loop meanwhile. Each tick looks for the debugger among the top-level
    // windows.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* debugger = qobject_cast<CDebugDlg*>(window);
            if (debugger == nullptr) continue;
            // This runs on every tick, but Qt keeps a filter only once per object, so a stop is
            // not recorded twice.
            debugger->Button(REQUEST_RUN)->installEventFilter(&taken);
            // While Run is disabled the debugger is not waiting for a request, so the tick leaves
            // it alone.
            if (!debugger->Button(REQUEST_RUN)->isEnabled()) continue;
            // Overwritten at each click, so the last stop counts. The starting value true makes
            // the check after the run fail if no stop was ever seen.
            runActionsEnabled = frame->Action(ID_RUN)->isEnabled() ||
                                frame->Action(ID_DRY_RUN)->isEnabled() ||
                                frame->Action(ID_DEBUG)->isEnabled();
            debugger->Button(REQUEST_RUN)->click();
        }
    });
    driver.start();

    EXPECT_EQ(Doc().RunScript(true), RUN_OK);

    // The run stops first at the script itself, then only at the marked "b"; the loop and a1
    // before it are passed without a stop.
    EXPECT_EQ(stops, (QStringList{"Script", "b"}));
    EXPECT_FALSE(runActionsEnabled);
    EXPECT_TRUE(frame->Action(ID_DRY_RUN)->isEnabled());
    EXPECT_EQ(Marked(), "b");
}

TEST_F(BreakpointTest, TheProfileRemembersThemForTheFileWhoseBytesStayTheSame) {
    const QString path = SavedPath();
    // Read before the toggles, so the comparison after the second save shows that two marks add
    // nothing to the file.
    const std::string bytes = tarn::test::FileBytes(path.toStdString());
    Toggle("a1");
    Toggle("b");
    ASSERT_TRUE(Doc().SaveTo(path));
    EXPECT_EQ(tarn::test::FileBytes(path.toStdString()), bytes);

    Reopen(path);

    EXPECT_EQ(Marked(), "a1 b");
}

TEST_F(BreakpointTest, ASaveRemembersTheNumbersOfTheEditedTree) {
    const QString path = SavedPath();
    // Toggled while the tree still equals the file, so the profile takes the mark at once, without
    // a save.
    Toggle("b");
    Select("a1");
    View().InsertCommand(Comment("new"), false);
    // Not the file's tree until saved: what the file had stays remembered.
    Reopen(path);
    EXPECT_EQ(Marked(), "b");
    Select("a1");
    // With "new" behind a1, "b" moves from command 3 to command 4. The save has to store the new
    // number; the old one would mark "new" after reopening.
    View().InsertCommand(Comment("new"), false);
    ASSERT_TRUE(Doc().SaveTo(path));

    Reopen(path);

    EXPECT_EQ(Outline(), "Root{Lloop{a1 new} b}");
    EXPECT_EQ(Marked(), "b");
}

TEST_F(BreakpointTest, MarksSetOnAnEditedTreeAreRememberedOnceUndoLeadsBackToTheFile) {
    const QString path = SavedPath();
    // This mark is set on the unedited tree and so reaches the profile at once. The toggles after
    // the insertion, b on and a1 off, have to wait: the numbers of the edited tree do not fit the
    // file.
    Toggle("a1");
    Select("a1");
    View().InsertCommand(Comment("new"), false);
    Toggle("b");
    Toggle("a1");
    // Undoes the insertion only, as toggles are not on the undo stack. The tree matches the file
    // again, and the profile must now hold b alone.
    Doc().UndoStack().undo();
    ASSERT_FALSE(Doc().IsModified());
    // Back at the file again, with nothing toggled since: the profile stays.
    View().InsertCommand(Comment("new"), false);
    Doc().UndoStack().undo();

    Reopen(path);

    EXPECT_EQ(Marked(), "b");
}

TEST_F(BreakpointTest, AFileChangedSinceIsOpenedWithoutThemAndForgotten) {
    const QString path = SavedPath();
    Toggle("b");
    // Another program writes the file: "b" is no longer command 3.
    auto other = std::make_unique<CScript>();
    InsertFirstChild(other->Root(), *Comment("x").release());
    ASSERT_EQ(SaveScriptFile(*other, path.toStdString()), "");

    Reopen(path);

    EXPECT_EQ(Outline(), "Root{x}");
    EXPECT_EQ(Marked(), "");
    // beginReadArray returns the number of stored entries, so 0 shows that opening the changed
    // file removed the entry and did not merely ignore it.
    EXPECT_EQ(QSettings().beginReadArray(QStringLiteral("Breakpoints")), 0);
}

}  // namespace
}  // namespace tarn::editor::test
