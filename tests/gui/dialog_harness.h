// Helpers for driving the property dialogs: answering a nested modal
// dialog of a given class, showing a dialog as the active window, and the
// one message answer a refused OK needs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "editor/dialogs/edit_dialogs.h"
#include "editor/message_boxes.h"
#include "runtime/variable_store.h"

namespace tarn::editor::test {

// Once a modal dialog of class `Dialog` is shown, calls `answer` with it.
// Unlike AnswerNextModal, it waits past other modal dialogs, so that a
// dialog opened from inside another can be answered.
template <typename Dialog>
std::unique_ptr<QTimer> AnswerModalOf(std::function<void(Dialog*)> answer) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            watch->stop();
            answer(dialog);
        }
    });
    timer->start();
    return timer;
}

// Shown and active, so that focus can be checked.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A fresh message log, and the store the dialogs offer and declare into.
class PropertyDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageBoxes::ClearQueue();
        MessageBoxes::ClearShown();
    }
    void TearDown() override { MessageBoxes::ClearQueue(); }

    DialogContext Context() { return DialogContext{nullptr, variables}; }
    // The texts of the messages shown so far.
    static QStringList ShownTexts() {
        QStringList texts;
        for (const ShownMessage& message : MessageBoxes::Shown()) texts << message.text;
        return texts;
    }

    CVariableStore variables;
};

}  // namespace tarn::editor::test
