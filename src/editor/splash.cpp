/*
 * Shows a picture in the middle of the primary screen until a timer runs out or a key or mouse
 * press arrives. Both ways end in HideSplash, which closes the window and so deletes it.
 */
#include "editor/splash.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include "editor/icons.h"

namespace tarn::editor {

CSplashWnd::CSplashWnd(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint),
      mPicture(NamedIcon("splash").pixmap(QSize(360, 180))) {
    // close() deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(mPicture.deviceIndependentSize().toSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Needs the fixed size set above, since rect().center() is half of it.
        move(screen->geometry().center() - rect().center());
    }
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &CSplashWnd::HideSplash);
    mTimer.start(kShowMilliseconds);
    qApp->installEventFilter(this);
    show();
}

CSplashWnd::~CSplashWnd() { qApp->removeEventFilter(this); }

void CSplashWnd::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, mPicture); }

bool CSplashWnd::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            return true;  // the key press that follows hides the splash
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            HideSplash();
            return true;
        default:
            return false;
    }
}

void CSplashWnd::HideSplash() {
    // Deletion comes later than close(), so the filter goes first; otherwise it could still
    // swallow input.
    qApp->removeEventFilter(this);
    mTimer.stop();
    close();
    if (parentWidget() != nullptr) parentWidget()->update();
}

}  // namespace tarn::editor
