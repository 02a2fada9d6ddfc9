// CDebugDlg: the modeless window of a debug run.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <functional>

#include "editor/window_lock.h"
#include "runtime/run_host.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarn {
class CVariableStore;
}

namespace tarn::editor {

class CDebugDlg : public QDialog, public DebuggerWindow {
    Q_OBJECT
  public:
    // Hears of the command a stop is at.
    using CommandHandler = std::function<void(CBaseCmd&)>;

    // Disables `owner` while the window exists, and stays above it.
    // `onPaused` hears of each stop, `onToggleBreakpoint` of Toggle
    // Breakpoint (F9) for the command of the stop.
    CDebugDlg(QWidget* owner, const CVariableStore& variables, CommandHandler onPaused = {},
              CommandHandler onToggleBreakpoint = {});

    void SetCommandText(std::string_view text) override;
    void SetMode(int32_t mode) override;
    int32_t GetMode() override;
    int32_t GetRequest() override;
    void PausedAt(CBaseCmd& cmd) override;
    // While a command waits for a program: handles pending messages and
    // takes a Quit pressed meanwhile, which leaves the buttons armed again.
    bool TakeQuit();

    QLabel* CommandLabel() const { return mCommand; }
    QTreeWidget* VariableList() const { return mList; }
    QPushButton* Button(int32_t request) const;
    QPushButton* BreakpointButton() const { return mBreakpoint; }

    // While running, the list shows the values anew at most this often, so
    // that a fast run is not slowed down by it.
    static constexpr qint64 kLiveRefreshMs = 250;

    // Escape and the close box: Break while running, Quit while paused.
    void reject() override;
    void accept() override {}

  private:
    void Press(int32_t request);
    void RefreshVariables();

    WindowLock mLock;
    const CVariableStore& mVariables;
    QLabel* mCommand;
    QTreeWidget* mList;
    QHash<QString, QTreeWidgetItem*> mRows;  // rows stay while the window exists
    QElapsedTimer mSinceRefresh;
    QPushButton* mEdit;
    QPushButton* mStep;
    QPushButton* mRun;
    QPushButton* mBreak;
    QPushButton* mQuit;
    QPushButton* mBreakpoint;
    CommandHandler mOnPaused;
    CommandHandler mOnToggleBreakpoint;
    CBaseCmd* mPausedAt = nullptr;  // while paused
    int32_t mMode = DEBUG_PAUSED;
    int32_t mRequest = REQUEST_NONE;
    bool mArmed = true;
};

}  // namespace tarn::editor
