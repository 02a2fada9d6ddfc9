// The Auto Shortcut dialog from the keyboard: each group's letter reaches
// its edit, also after the "..." beside it had the focus.
#include "editor/shortcut_dlg.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_harness.h"

namespace tarn::editor::test {
namespace {

struct LetterCase {
    const char* name;
    const char* keys;
    // A pointer to the getter, not to the edit, because the table exists before any dialog does;
    // the test applies it to its own dialog.
    QLineEdit* (CShortcutDlg::*edit)() const;
};

const LetterCase kLetterCases[] = {
    {"description", "Alt+D", &CShortcutDlg::DescriptionEdit},
    {"location", "Alt+L", &CShortcutDlg::LocationEdit},
};

class ShortcutLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ShortcutLetterTest, TheGroupsLetterReachesItsEdit) {
    CShortcutDlg dialog(nullptr);
    ShowActive(dialog);
    QPushButton* browse = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "...") browse = button;
    }
    ASSERT_NE(browse, nullptr);
    // The focus starts away from the edit, so the letter has to move it; an edit that held it
    // already would prove nothing.
    browse->setFocus();
    // The keys go to the dialog as a whole, which must be active for its letters to work.
    QTest::keySequence(&dialog, QKeySequence(QString::fromUtf8(GetParam().keys)));
    EXPECT_EQ(QApplication::focusWidget(), (dialog.*GetParam().edit)());
}

INSTANTIATE_TEST_SUITE_P(Letters, ShortcutLetterTest, ::testing::ValuesIn(kLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
