// Counts a debugger's stops as Run ends them, for tests that drive a debug
// run from a timer.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

#include "editor/debug_dlg.h"

namespace tarn::editor::test {

// Installed on a debugger's Run button: calls back with the debugger each
// time the button turns disabled, that is when the debugger took a press
// of Run, which ends a stop there.
class RunTaken : public QObject {
  public:
    explicit RunTaken(std::function<void(const CDebugDlg&)> taken) : mTaken(std::move(taken)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::EnabledChange && !button->isEnabled()) {
            if (auto* debugger = qobject_cast<CDebugDlg*>(button->window())) mTaken(*debugger);
        }
        return false;
    }

  private:
    std::function<void(const CDebugDlg&)> mTaken;
};

}  // namespace tarn::editor::test
