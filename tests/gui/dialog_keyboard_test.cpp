// Every dialog is usable from the keyboard: each mnemonic letter is used
// once (where the dialog's own texts share one, that is listed), Alt and a
// letter reach the control it names, and Tab visits the controls in the
// order they are shown.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <set>

#include "dialog_harness.h"
#include "dialog_table.h"

namespace tarn::editor::test {
namespace {

// The letter after a single '&', or 0.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// An editable combo box is focused through its line edit.
QWidget* Focused() {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr) {
        return focused->parentWidget();
    }
    return focused;
}

std::string Describe(const QWidget* widget) {
    if (widget == nullptr) return "nothing";
    std::string text = widget->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text += " \"" + button->text().toStdString() + "\"";
    }
    return text;
}

class DialogKeyboardTest : public PropertyDialogTest,
                           public ::testing::WithParamInterface<DialogRow> {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        if (GetParam().make != nullptr) subject = GetParam().make();
        dialog = GetParam().open(subject.get(), Context());
        controls = GetParam().controls(*dialog);
    }

    std::unique_ptr<PropertyRecord> subject;
    std::unique_ptr<QDialog> dialog;
    std::vector<QWidget*> controls;
};

TEST_P(DialogKeyboardTest, EachLetterIsUsedOnceButThoseTheTextsShare) {
    std::map<QChar, int> uses;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) ++uses[Mnemonic(label->text())];
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        ++uses[Mnemonic(button->text())];
    }
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        ++uses[Mnemonic(group->title())];
    }
    uses.erase(QChar());
    if (controls.size() > 2) {
        ASSERT_FALSE(uses.empty()) << "no mnemonics at all";
    }
    QString shared;
    for (const auto& [letter, count] : uses) {
        if (count > 1) shared += letter;
    }
    EXPECT_EQ(shared.toStdString(), GetParam().sharedLetters);
}

// A label's letter reaches its buddy, a group's the first enabled control
// inside it, a check box's or radio button's the button itself; a letter
// that two of them share reaches each in turn, and one whose controls are
// all disabled leaves the focus where it is. Push buttons act on their
// letter instead, so they are left out.
TEST_P(DialogKeyboardTest, AltAndEachLetterReachTheControlItNames) {
    ShowActive(*dialog);
    std::map<QChar, std::vector<QWidget*>> targets;  // the enabled ones
    std::set<QChar> toggling;                        // named by a check box or radio button
    const auto name = [&targets](QChar letter, QWidget* target) {
        if (letter.isNull()) return;
        std::vector<QWidget*>& reached = targets[letter];
        if (target != nullptr && target->isEnabled()) reached.push_back(target);
    };
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        const QChar letter = Mnemonic(label->text());
        if (!letter.isNull()) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " has no buddy";
        }
        name(letter, label->buddy());
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        const auto first = std::find_if(controls.begin(), controls.end(), [group](QWidget* c) {
            return group->isAncestorOf(c) && c->isEnabled();
        });
        name(Mnemonic(group->title()), first != controls.end() ? *first : nullptr);
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) != nullptr) continue;
        const QChar letter = Mnemonic(button->text());
        name(letter, button);
        if (!letter.isNull()) toggling.insert(letter);
    }
    EXPECT_EQ(targets.empty(), controls.size() <= 2)
        << "letters name the controls beyond OK and Cancel, and only those";
    // Letters of buttons last: a press toggles the button, which may enable
    // or disable other controls.
    std::vector<QChar> order;
    for (const auto& [letter, reached] : targets) {
        if (toggling.count(letter) == 0) order.push_back(letter);
    }
    order.insert(order.end(), toggling.begin(), toggling.end());
    for (const QChar letter : order) {
        const std::vector<QWidget*>& expected = targets.at(letter);
        const QKeySequence keys(QStringLiteral("Alt+") + letter);
        const std::string key = "Alt+" + QString(letter).toStdString();
        if (expected.empty()) {
            QWidget* before = Focused();
            QTest::keySequence(dialog.get(), keys);
            EXPECT_EQ(Focused(), before) << key << " names only disabled controls";
            continue;
        }
        std::set<QWidget*> reached;
        for (size_t press = 0; press < expected.size(); ++press) {
            QTest::keySequence(dialog.get(), keys);
            reached.insert(Focused());
        }
        EXPECT_EQ(reached, std::set<QWidget*>(expected.begin(), expected.end()))
            << key << " reached " << Describe(Focused());
    }
}

TEST_P(DialogKeyboardTest, TheFocusChainFollowsTheLayout) {
    std::vector<QWidget*> visited;
    QWidget* widget = dialog.get();
    do {
        widget = widget->nextInFocusChain();
        if (std::find(controls.begin(), controls.end(), widget) != controls.end()) {
            visited.push_back(widget);
        }
    } while (widget != dialog.get());
    EXPECT_EQ(visited, controls);
}

// The group of exclusive radio buttons `widget` belongs to, or null.
const QObject* RadioGroup(const QWidget* widget) {
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (radio == nullptr) return nullptr;
    if (radio->group() != nullptr) return radio->group();
    return radio->autoExclusive() ? radio->parentWidget() : nullptr;
}

// The button of `radio`'s group that Tab enters at: the checked one, the
// first when none is.
QWidget* GroupStop(QWidget* radio, const std::vector<QWidget*>& controls) {
    for (QWidget* control : controls) {
        auto* other = qobject_cast<QRadioButton*>(control);
        if (other != nullptr && other->isChecked() && RadioGroup(other) == RadioGroup(radio)) {
            return other;
        }
    }
    return radio;
}

// Tab stops at each enabled control in turn, at a group of radio buttons
// once (at its checked button, so that Space there changes nothing), and
// comes round to the first control again after Cancel; Shift+Tab goes the
// same way back.
TEST_P(DialogKeyboardTest, TabStopsAtEachEnabledControlInTurn) {
    ShowActive(*dialog);
    std::vector<QWidget*> stops;
    for (QWidget* control : controls) {
        if (!control->isEnabled()) continue;
        if (!stops.empty() && RadioGroup(control) != nullptr &&
            RadioGroup(control) == RadioGroup(stops.back())) {
            continue;
        }
        stops.push_back(RadioGroup(control) != nullptr ? GroupStop(control, controls) : control);
    }
    ASSERT_GE(stops.size(), 2u);
    stops.front()->setFocus();
    ASSERT_EQ(Focused(), stops.front());
    for (size_t i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), stops[i % stops.size()])
            << "stop " << i << " is " << Describe(Focused());
    }
    for (size_t i = stops.size(); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(Focused(), stops[i]) << "back to stop " << i << " is " << Describe(Focused());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeyboardTest, ::testing::ValuesIn(AllDialogs()), RowName);

}  // namespace
}  // namespace tarn::editor::test
