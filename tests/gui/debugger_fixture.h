// The editor's script under the debugger, whose stops and dialogs a test
// answers from a timer.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "editor/debug_dlg.h"
#include "editor_fixture.h"

namespace tarn::editor::test {

// The debugger that is shown, or null.
inline CDebugDlg* ShownDebugger() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* debugger = qobject_cast<CDebugDlg*>(window); debugger && debugger->isVisible()) {
            return debugger;
        }
    }
    return nullptr;
}

class DebuggerTest : public EditorTest {
  protected:
    // Given the debugger and the label of its stop.
    using StopAnswer = std::function<void(CDebugDlg& debugger, const QString& label)>;
    using DialogAnswer = std::function<void(QWidget& dialog)>;

    void SetUp() override {
        EditorTest::SetUp();
        Doc().Script().Root().mShowOkAtEnd = 0;
        frame->show();
    }

    // Debugs the script until its run ends, answering each stop with
    // `stop` and each modal dialog with `dialog`.
    void Debug(const StopAnswer& stop, const DialogAnswer& dialog = {}) {
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (dialog) dialog(*modal);
                return;
            }
            CDebugDlg* debugger = ShownDebugger();
            // Toggle Breakpoint is offered once the stop named its command.
            if (debugger == nullptr || !debugger->BreakpointButton()->isEnabled()) return;
            stop(*debugger, debugger->CommandLabel()->text());
        });
        watch.start();
        Doc().RunScript(true);
    }
};

}  // namespace tarn::editor::test
