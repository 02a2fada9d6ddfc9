/*
 * Checks the Alt letters of the dialogs listed in kDialogs, each opened by its factory on default
 * data. One test gathers the texts of labels, buttons and group boxes and fails on a letter met
 * twice. The other shows the dialog, presses Alt with each letter of a label or group box and
 * looks where the focus went. Both read the letters through Mnemonic, and neither closes a dialog
 * with OK or Cancel.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSet>

#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/condition_dlg.h"
#include "editor/dialogs/condition_test_dlg.h"
#include "editor/dialogs/exit_dlg.h"
#include "editor/dialogs/insert_variable_dlg.h"
#include "editor/dialogs/list_loop_dlg.h"

namespace tarn::editor::test {
namespace {

// The letter after a single '&', or 0.
QChar Mnemonic(const QString& text) {
    // Stops one short of the end, so an ampersand in last place names no letter and an empty text
    // gives the null character.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled ampersand is a literal one, and both are stepped over. In "A && &B" the pair
        // is skipped and the result is 'b'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // Lower case, so that "&Value" and "&view" count as the same letter, as they do for the
        // keyboard.
        return text[i + 1].toLower();
    }
    return QChar();
}

// The factories are plain function pointers, so the lambdas in the table cannot capture and take
// what they need from the context. The name becomes the test's suffix.
struct DialogCase {
    const char* name;
    std::unique_ptr<QDialog> (*open)(const DialogContext&);
};

const DialogCase kDialogs[] = {
    {"insert_variable",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CInsertVariableDlg>(c.variables, nullptr);
     }},
    {"set_condition",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CConditionDlg>(CCondition(), c);
     }},
    {"if",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CConditionTestDlg>(CIfCmd(), "If Properties",
                                                    "Perform actions if:", c);
     }},
    {"assign",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CAssignDlg>(CAssignCmd(), c);
     }},
    {"list_loop",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CListLoopDlg>(CListLoopCmd(), c);
     }},
    {"comment",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CCommentDlg>(CCommentCmd(), c);
     }},
    {"exit",
     [](const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CExitDlg>(c);
     }},
};

class MnemonicTest : public PropertyDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(MnemonicTest, EachLetterIsUsedOnce) {
    std::unique_ptr<QDialog> dialog = GetParam().open(Context());
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) texts << group->title();
    QSet<QChar> seen;
    for (const QString& text : texts) {
        const QChar letter = Mnemonic(text);
        // Texts without a letter must be left out, or their null characters would count as a
        // repeated letter from the second one on.
        if (letter.isNull()) continue;
        EXPECT_FALSE(seen.contains(letter)) << "Alt+" << QString(letter).toStdString() << " twice";
        seen.insert(letter);
    }
}

// Labels and group boxes; buttons act on their letter instead.
TEST_P(MnemonicTest, AltLetterFocusesTheLabelledControl) {
    std::unique_ptr<QDialog> dialog = GetParam().open(Context());
    // Shortcuts and the focus widget depend on the dialog being the active window.
    ShowActive(*dialog);
    struct Target {
        QChar letter;
        // The widget that must hold the focus or contain the focused one: a label's buddy, or the
        // group box itself.
        QWidget* within;
        QString text;
    };
    std::vector<Target> targets;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        const QChar letter = Mnemonic(label->text());
        if (letter.isNull()) continue;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " has no buddy";
        // A missing buddy was reported just above. Leaving it out lets the loop below use the
        // pointer without a check.
        if (label->buddy() != nullptr) targets.push_back({letter, label->buddy(), label->text()});
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        const QChar letter = Mnemonic(group->title());
        if (!letter.isNull()) targets.push_back({letter, group, group->title()});
    }
    for (const Target& target : targets) {
        // A disabled control cannot take the focus, so its letter is not pressed.
        if (!target.within->isEnabled()) continue;
        QTest::keySequence(dialog.get(), QKeySequence(QStringLiteral("Alt+") + target.letter));
        QWidget* focused = QApplication::focusWidget();
        // The focus may land on a child, such as a control inside a group box. Equality is tested
        // as well, because isAncestorOf is false for the widget itself.
        EXPECT_TRUE(focused != nullptr &&
                    (focused == target.within || target.within->isAncestorOf(focused)))
            << target.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MnemonicTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
