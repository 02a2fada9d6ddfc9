// CProgressDlg: the modeless window of a normal run.
#pragma once

#include <QDialog>

#include "editor/window_lock.h"
#include "runtime/run_host.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tarn::editor {

class CProgressDlg : public QDialog, public ProgressWindow {
    Q_OBJECT
  public:
    // Disables `owner` while the window exists, and stays above it.
    explicit CProgressDlg(QWidget* owner);

    void SetTitle(std::string_view title) override;
    void EnableCancel(bool enabled) override;
    void SetStatusText(std::string_view text) override;
    bool CheckCancel() override;

    QLabel* StatusLabel() const { return mStatus; }
    QPushButton* CancelButton() const { return mCancel; }

    // Escape and the close box request a cancel as the Cancel button does,
    // and only while it is enabled; the window stays.
    void reject() override;
    // Enter does nothing.
    void accept() override {}

  private:
    WindowLock mLock;
    QLabel* mStatus;
    QProgressBar* mBar;
    QPushButton* mCancel;
    bool mCancelRequested = false;
};

}  // namespace tarn::editor
