// Closing the main window while a script runs: the close is refused, the
// run's own window comes to the front, and the editor stays after the run.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "commands/alert_cmd.h"
#include "editor/debug_dlg.h"
#include "editor_fixture.h"
#include "modal_answers.h"

namespace tarn::editor::test {
namespace {

struct CloseCase {
    const char* name;
    bool debug;
    bool progressWindow;  // the script's setting
};

// The window the run shows that takes the user's answer: the debugger or
// the Alert's message box.
QWidget* RunWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CDebugDlg*>(window) != nullptr && window->isVisible()) return window;
    }
    return nullptr;
}

// Lets the run go on from that window.
void Answer(QWidget* window) {
    if (auto* debugger = qobject_cast<CDebugDlg*>(window)) {
        debugger->Button(REQUEST_RUN)->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
        box->button(QMessageBox::Ok)->click();
    }
}

class MainWindowCloseTest : public EditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowCloseTest, IsRefusedWhileAScriptRuns) {
    const CloseCase& c = GetParam();
    CRootCmd& root = Doc().Script().Root();
    root.mShowOkAtEnd = 0;
    root.mProgress.Progress = c.progressWindow ? 1 : 0;
    auto* alert = new CAlertCmd;
    alert->mMessage = "hello";
    InsertFirstChild(root, *alert);
    View().Refill();
    frame->show();

    bool asked = false;
    bool closed = true;
    bool visibleAfterClose = false;
    QWidget* front = nullptr;
    QTimer watch;
    watch.setInterval(10);
    // The close is asked at the first window; later ones are answered.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = RunWindow();
        if (window == nullptr) return;
        if (!asked) {
            asked = true;
            frame->activateWindow();
            closed = frame->close();
            visibleAfterClose = frame->isVisible();
            QTest::qWait(50);
            front = QApplication::activeWindow();
        }
        Answer(window);
    });
    watch.start();
    Doc().RunScript(c.debug);

    ASSERT_TRUE(asked) << "the run showed no window";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_NE(front, frame.get()) << "the run's window was not brought to the front";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isEnabled());
    // With the run over, the window closes as ever.
    EXPECT_TRUE(frame->close());
}

INSTANTIATE_TEST_SUITE_P(Runs, MainWindowCloseTest,
                         ::testing::Values(CloseCase{"under_the_debugger", true, false},
                                           CloseCase{"with_the_progress_window", false, true},
                                           CloseCase{"behind_a_message_box", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
