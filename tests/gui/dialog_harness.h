// Helpers for driving the property dialogs: answering a nested modal
// dialog of a given class, showing a dialog as the active window, the
// message log, texts that are not UTF-8, and reading what a dialog shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/dialogs/edit_dialogs.h"
#include "editor/dialogs/property_dlg.h"
#include "editor/message_boxes.h"
#include "runtime/condition.h"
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

// Texts that are not UTF-8 (Windows-1252), on one line and on several.
inline const std::string kLatin = "caf\xE9 \xA0";
inline const std::string kLatinLines = "caf\xE9\r\n\xA0x\n\r";

inline CCondition MakeCondition(int32_t interp, int32_t op, const std::string& exp1,
                                const std::string& exp2 = {}) {
    CCondition condition;
    condition.mInterp = interp;
    condition.mOperator = op;
    condition.mExp1 = exp1;
    condition.mExp2 = exp2;
    return condition;
}

// What a dialog shows: the entries of a list, the texts of its tabs, the
// titles of its groups, the texts of its labels.
inline QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}
inline QStringList TabTexts(const QTabBar& tabs) {
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i) texts << tabs.tabText(i);
    return texts;
}
inline QStringList GroupTitles(const QWidget& dialog) {
    QStringList titles;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
    return titles;
}
inline QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// The registry's roots as the registry dialogs list them.
inline const QStringList kRegistryRootNames{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                            "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

}  // namespace tarn::editor::test
