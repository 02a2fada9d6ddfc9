// Disables a main window for as long as a run's window exists, and enables
// it again only if this lock was the one that disabled it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tarn::editor {

class WindowLock {
  public:
    explicit WindowLock(QWidget* window) : mWindow(window) {
        if (mWindow != nullptr && mWindow->isEnabled()) {
            mWindow->setEnabled(false);
            mDisabled = true;
        }
    }
    ~WindowLock() {
        if (mDisabled && mWindow != nullptr) mWindow->setEnabled(true);
    }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

  private:
    QPointer<QWidget> mWindow;
    bool mDisabled = false;
};

}  // namespace tarn::editor
