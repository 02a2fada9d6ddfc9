// Helpers for driving the property dialogs: answering a nested modal
// dialog of a given class, showing a dialog as the active window, and the
// one message answer a refused OK needs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/dialogs/edit_dialogs.h"
#include "editor/dialogs/property_dialog.h"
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

// ---- Texts that are not UTF-8 must come back byte for byte from an OK
// without edits.
inline const std::string kLatin = "caf\xE9 \xA0";
inline const std::string kLatinLines = "caf\xE9\r\n\xA0x\n\r";

// Each field as the dialog stored it, with the bytes it had before.
using StoredAndOriginal = std::vector<std::pair<std::string, std::string>>;

struct BytesCase {
    const char* name;
    // Opens a dialog on texts made of kLatin and kLatinLines and presses OK.
    StoredAndOriginal (*run)(CVariableStore&);
};

inline void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

// Opens the command's dialog and presses OK at once.
template <typename Command>
void OkWithoutEdits(Command& cmd, int32_t (*edit)(Command&, const DialogContext&),
                    CVariableStore& variables) {
    auto answer = AnswerModalOf<CPropertyDialog>(
        [](CPropertyDialog* dialog) { dialog->OkButton()->click(); });
    ASSERT_EQ(edit(cmd, DialogContext{nullptr, variables}), 1);
}

}  // namespace tarn::editor::test
