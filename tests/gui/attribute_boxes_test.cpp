// File Action's three-state attribute boxes: a click goes from clear to
// checked to indeterminate and round again, so one click on an
// indeterminate box clears its attribute.
#include <QCheckBox>
#include <QTest>

#include "commands/file_action_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"

namespace tarn::editor::test {
namespace {

struct ClickCase {
    const char* name;
    // Update 0 opens the box indeterminate; update 1 opens it clear or checked according to the
    // value.
    int32_t update;  // the attribute's update flag and value before
    int32_t value;
    Qt::CheckState after;  // the box after one click
    int32_t storedUpdate;
    int32_t storedValue;
};

const ClickCase kClicks[] = {
    {"indeterminate_becomes_clear", 0, 0, Qt::Unchecked, 1, 0},
    {"clear_becomes_checked", 1, 0, Qt::Checked, 1, 1},
    {"checked_becomes_indeterminate", 1, 1, Qt::PartiallyChecked, 0, 0},
};

// Every attribute goes through the same row, so a box wired to another attribute's action or left
// out of the cycle shows up.
constexpr CFileActionDlg::Attribute kAttributes[] = {
    CFileActionDlg::ATTR_READ_ONLY, CFileActionDlg::ATTR_ARCHIVE, CFileActionDlg::ATTR_HIDDEN,
    CFileActionDlg::ATTR_SYSTEM};

class AttributeBoxTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AttributeBoxTest, OneClickTakesTheNextState) {
    const ClickCase& c = GetParam();
    CFileActionCmd cmd;
    cmd.mSource = "/srv/in.txt";
    cmd.mAction = CFileActionCmd::ACTION_SET_ATTRIBUTES;
    // All four start from the same pair, which lets one expected state and one stored pair serve
    // every box.
    cmd.mUpdateReadOnly = cmd.mUpdateArchive = cmd.mUpdateHidden = cmd.mUpdateSystem = c.update;
    cmd.mReadOnly = cmd.mArchive = cmd.mHidden = cmd.mSystem = c.value;
    CFileActionDlg dialog(cmd, Context());
    ShowActive(dialog);
    for (CFileActionDlg::Attribute attribute : kAttributes) {
        QCheckBox* box = dialog.AttributeBox(attribute);
        // A disabled box ignores mouse clicks, so the set-attributes action must have enabled it
        // first.
        ASSERT_TRUE(box->isEnabled());
        // Clicks near the left edge, on the indicator. The default position is the widget's
        // centre, which can fall outside the clickable part when the box is wider than its text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_EQ(box->checkState(), c.after) << box->text().toStdString();
    }
    dialog.StoreInto(cmd);
    for (int32_t stored :
         {cmd.mUpdateReadOnly, cmd.mUpdateArchive, cmd.mUpdateHidden, cmd.mUpdateSystem}) {
        EXPECT_EQ(stored, c.storedUpdate);
    }
    // With the update flag at 0 the attribute is left alone, so its stored value carries no
    // meaning and is not compared.
    if (c.storedUpdate != 0) {
        for (int32_t stored : {cmd.mReadOnly, cmd.mArchive, cmd.mHidden, cmd.mSystem}) {
            EXPECT_EQ(stored, c.storedValue);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, AttributeBoxTest, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
