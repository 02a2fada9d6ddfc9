// The single-line edits that refuse input beyond their length.
#include <QLineEdit>

#include "commands/alert_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"

namespace tarn::editor::test {
namespace {

// `edit` casts the dialog to a fixed class without a check, so it has to match the class that
// `open` makes in the same row.
struct LimitCase {
    const char* name;
    std::unique_ptr<PropertyDlg> (*open)(const DialogContext&);
    QLineEdit* (*edit)(PropertyDlg&);
    int limit;
};

const LimitCase kLimitCases[] = {
    {"alert_title",
     [](const DialogContext& c) -> std::unique_ptr<PropertyDlg> {
         return std::make_unique<CAlertDlg>(CAlertCmd(), c);
     },
     [](PropertyDlg& d) -> QLineEdit* { return static_cast<CAlertDlg&>(d).Title(); }, 128},
    {"alert_message",
     [](const DialogContext& c) -> std::unique_ptr<PropertyDlg> {
         return std::make_unique<CAlertDlg>(CAlertCmd(), c);
     },
     [](PropertyDlg& d) -> QLineEdit* { return static_cast<CAlertDlg&>(d).Message(); }, 2048},
    {"write_file",
     [](const DialogContext& c) -> std::unique_ptr<PropertyDlg> {
         return std::make_unique<CWriteDlg>(CWriteCmd(), c);
     },
     [](PropertyDlg& d) -> QLineEdit* { return static_cast<CWriteDlg&>(d).File(); }, 2048},
};

class LengthLimitTest : public PropertyDialogTest,
                        public ::testing::WithParamInterface<LimitCase> {};

// The text starts one short of the limit and three keys follow, so one has to be taken and two
// refused. For alert_title that is 127 letters, then b as the 128th, with c and d dropped.
TEST_P(LengthLimitTest, TypingStopsAtTheLimit) {
    std::unique_ptr<PropertyDlg> dialog = GetParam().open(Context());
    QLineEdit* edit = GetParam().edit(*dialog);
    // Shown and made active first, because a widget gets keyboard focus only in an active window.
    ShowActive(*dialog);
    edit->setFocus();
    edit->setText(QString(GetParam().limit - 1, 'a'));
    // Puts the cursor at the end with nothing selected; typing over a selection would replace it
    // and free room for more letters.
    edit->end(false);
    QTest::keyClicks(edit, "bcd");
    EXPECT_EQ(edit->text(), QString(GetParam().limit - 1, 'a') + "b");
}

INSTANTIATE_TEST_SUITE_P(Edits, LengthLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
