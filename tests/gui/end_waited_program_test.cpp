// Cancel, or the debugger's Quit, while a command waits for the program it
// started: "End the running program?"; Yes ends the program and what it
// started, and the run goes on as a user abort under the script's policy;
// No keeps waiting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "commands/assign_cmd.h"
#include "commands/program_cmd.h"
#include "editor/debug_dlg.h"
#include "editor/gui_run_host.h"
#include "editor/message_boxes.h"
#include "editor/progress_dlg.h"
#include "model/root_cmd.h"
#include "model/tree_edit.h"
#include "runtime/script.h"

namespace tarn::editor::test {
namespace {

// A command line no other program of the machine runs with, not even this
// test in another process.
const std::string& Sleeper() {
    static const std::string line = "sleep 31." + std::to_string(getpid());
    return line;
}

bool SleeperRuns() {
    QProcess search;
    // The sleep itself, which the shell started, not the shell.
    search.start(QStringLiteral("pgrep"),
                 {QStringLiteral("-fx"), QString::fromStdString(Sleeper())});
    return search.waitForFinished(10000) && search.exitCode() == 0;
}

// Script { Run sh -c "SLEEPER; exit 3" (code)  Assign after = yes }, its
// user aborts ignored.
class EndWaitedProgramTest : public ::testing::TestWithParam<QMessageBox::StandardButton> {
  protected:
    void SetUp() override {
        MessageBoxes::ClearQueue();
        MessageBoxes::ClearShown();
        CRootCmd& root = script.Root();
        root.mShowOkAtEnd = 0;
        root.mError.UserAbort = POLICY_IGNORE;
        auto* assign = new CAssignCmd;
        assign->mVariable = "after";
        assign->mValue = "yes";
        auto* run = new CRunCmd;
        run->mCommand = "sh -c \"" + Sleeper() + "; exit 3\"";
        run->mVariable = "code";
        InsertFirstChild(root, *assign);
        InsertFirstChild(root, *run);
    }

    // Runs the script, pressing `press` once the run waits for the program.
    // After a No the program is ended from outside a moment later, so that
    // the test need not wait its whole time.
    RunStatus RunPressing(bool debug,
                          const std::function<void(QWidget& runWindow, bool& pressed)>& press) {
        bool pressed = false;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || !SleeperRuns()) return;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if ((qobject_cast<CProgressDlg*>(window) != nullptr ||
                     qobject_cast<CDebugDlg*>(window) != nullptr) &&
                    window->isVisible()) {
                    press(*window, pressed);
                    if (GetParam() == QMessageBox::No) {
                        QTimer::singleShot(500, [] {
                            QProcess::execute(QStringLiteral("pkill"),
                                              {"-fx", QString::fromStdString(Sleeper())});
                        });
                    }
                }
            }
        });
        watch.start();
        QMainWindow main;
        GuiRunHost host(&main);
        return script.RunScript(host, debug);
    }

    bool Asked() const {
        return !MessageBoxes::Shown().isEmpty() &&
               MessageBoxes::Shown()[0].text == "End the running program?";
    }

    CScript script;
};

TEST_P(EndWaitedProgramTest, CancelInTheProgressWindow) {
    const bool yes = GetParam() == QMessageBox::Yes;
    script.Root().mProgress.Progress = 1;
    script.Root().mProgress.Cancel = 1;
    MessageBoxes::QueueAnswer(GetParam());
    QElapsedTimer took;
    took.start();
    const RunStatus status = RunPressing(false, [](QWidget& window, bool& pressed) {
        qobject_cast<CProgressDlg*>(&window)->CancelButton()->click();
        pressed = true;
    });
    EXPECT_TRUE(Asked());
    EXPECT_EQ(status, RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("after"), "yes");
    EXPECT_FALSE(SleeperRuns());
    if (yes) {
        // Well before the 31 seconds of the program, and without its code.
        EXPECT_LT(took.elapsed(), 20000);
        EXPECT_EQ(script.Variables().GetValue("code"), "0");
    } else {
        // The wait went on until the shell ended by itself, once its sleep
        // was ended from outside; that press aborted nothing.
        EXPECT_EQ(script.Variables().GetValue("code"), "3");
    }
}

TEST_P(EndWaitedProgramTest, QuitInTheDebugger) {
    const bool yes = GetParam() == QMessageBox::Yes;
    MessageBoxes::QueueAnswer(GetParam());
    // Step over every stop; Quit while the program runs.
    QTimer stepper;
    stepper.setInterval(20);
    QObject::connect(&stepper, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* debugger = qobject_cast<CDebugDlg*>(window);
            if (debugger != nullptr && debugger->isVisible() && !SleeperRuns()) {
                debugger->Button(REQUEST_STEP)->click();
            }
        }
    });
    stepper.start();
    const RunStatus status = RunPressing(true, [](QWidget& window, bool& pressed) {
        qobject_cast<CDebugDlg*>(&window)->Button(REQUEST_QUIT)->click();
        pressed = true;
    });
    EXPECT_TRUE(Asked());
    EXPECT_EQ(status, RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("after"), "yes");
    EXPECT_FALSE(SleeperRuns());
    EXPECT_EQ(script.Variables().GetValue("code"), yes ? "0" : "3");
}

INSTANTIATE_TEST_SUITE_P(Answers, EndWaitedProgramTest,
                         ::testing::Values(QMessageBox::Yes, QMessageBox::No),
                         [](const auto& info) {
                             return std::string(info.param == QMessageBox::Yes ? "yes" : "no");
                         });

}  // namespace
}  // namespace tarn::editor::test
