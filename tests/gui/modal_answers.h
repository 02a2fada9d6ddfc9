// Answers the next modal dialog from a timer, as a person would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tarn::editor::test {

// Once a modal dialog is shown, calls `answer` with it. Keep the timer for
// as long as the dialog may come; destroying it stops the watch.
inline std::unique_ptr<QTimer> AnswerNextModal(std::function<void(QWidget*)> answer) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            watch->stop();
            answer(modal);
        }
    });
    timer->start();
    return timer;
}

template <typename Dialog>
Dialog* As(QWidget* widget) {
    return qobject_cast<Dialog*>(widget);
}

}  // namespace tarn::editor::test
