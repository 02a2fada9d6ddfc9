// The name in a dialog's variable box is checked on OK: a name with ':' or
// ']' is refused, and so is none where the dialog needs one; a refusal
// shows why, puts the focus on the box, keeps the dialog open and declares
// nothing.
#include <QPushButton>

#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"

namespace tarn::editor::test {
namespace {

struct TypedName {
    const char* name;
    const char* typed;
};

const TypedName kTypedNames[] = {
    {"empty", ""},
    {"colon", "my:var"},
    {"bracket", "a]"},
};

const char* const kEmptyName = "Variable name cannot be empty";
const char* const kBadName = "Variable name  must not include any ':' or ']' characters";

class DialogVariableRuleTest
    : public PropertyDialogTest,
      public ::testing::WithParamInterface<std::tuple<DialogRow, TypedName>> {};

TEST_P(DialogVariableRuleTest, OkChecksTheName) {
    const auto& [row, typed] = GetParam();
    std::unique_ptr<PropertyRecord> subject = row.make();
    std::unique_ptr<QDialog> opened = row.open(subject.get(), Context());
    auto& dialog = static_cast<PropertyDlg&>(*opened);
    VariableCombo* combo = row.variable(dialog);
    ShowActive(dialog);
    dialog.OkButton()->setFocus();
    combo->setEditText(typed.typed);
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    if (*typed.typed == '\0' && row.nameRule == NameRule::Optional) {
        EXPECT_TRUE(ShownTexts().isEmpty()) << "no name means no variable";
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return;
    }
    EXPECT_EQ(ShownTexts(), QStringList{*typed.typed == '\0' ? kEmptyName : kBadName});
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(variables.Empty());

    combo->setEditText("fixed");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogVariableRuleTest,
                         ::testing::Combine(::testing::ValuesIn(DialogsWithANameRule()),
                                            ::testing::ValuesIn(kTypedNames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tarn::editor::test
