/*
 * Checks the sheet that edits a script's settings: building it copies the root's values into the
 * widgets, and StoreInto copies them back. Most tests call these two steps directly on a root of
 * their own, without showing the sheet; the cancel test goes through the modal Edit instead. The
 * focus tests show and activate the sheet, because keys and focus need an active window. Between
 * them they fix what must survive an OK unchanged: greyed features, texts that are not UTF-8, and
 * policies.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "dialog_harness.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/script_properties_sheet.h"
#include "model/root_cmd.h"

namespace tarn::editor::test {
namespace {

using Sheet = ScriptPropertiesSheet;

TEST(PropertiesSheet, ShowsTheRootsSettings) {
    CRootCmd root;
    root.mProgress.Caption = "Backup";
    root.mError.SystemError = POLICY_ASK;
    root.mError.Exit = POLICY_IGNORE;
    root.mShowOkAtEnd = 0;
    root.mVersion.Description = "line one\r\nline two";
    Sheet sheet(root, nullptr);
    EXPECT_EQ(sheet.windowTitle(), "Script");
    EXPECT_EQ(sheet.Caption()->text(), "Backup");
    // Script errors were not set above, so this is the root's default; it also shows that the
    // groups do not mix up their fields.
    EXPECT_EQ(sheet.Policy(Sheet::SCRIPT_ERRORS)->checkedId(), POLICY_TERMINATE);
    EXPECT_EQ(sheet.Policy(Sheet::SYSTEM_ERRORS)->checkedId(), POLICY_ASK);
    EXPECT_EQ(sheet.Policy(Sheet::EXIT_COMMANDS)->checkedId(), POLICY_IGNORE);
    EXPECT_FALSE(sheet.Summarise()->isChecked());
    EXPECT_EQ(sheet.Description()->toPlainText(), "line one\nline two");
    EXPECT_EQ(sheet.Version()->text(), "Version 1.0");
}

TEST(PropertiesSheet, UncheckingShowProgressGreysItsFeaturesButKeepsThem) {
    CRootCmd root;
    Sheet sheet(root, nullptr);
    sheet.ShowProgress()->setChecked(false);
    // The casts give the list one element type, which the loop needs to deduce it from pointers to
    // different widgets.
    for (QWidget* feature :
         {static_cast<QWidget*>(sheet.Caption()), static_cast<QWidget*>(sheet.ShowStatus()),
          static_cast<QWidget*>(sheet.AutoStatus()), static_cast<QWidget*>(sheet.ShowCancel())}) {
        EXPECT_FALSE(feature->isEnabled());
    }
    // Storing reads the check marks and the caption whether or not they are enabled. A greyed
    // feature therefore comes back as it was when the progress window is switched on again.
    sheet.StoreInto(root);
    EXPECT_EQ(root.mProgress.Progress, 0);
    EXPECT_EQ(root.mProgress.Status, 1);
    EXPECT_EQ(root.mProgress.AutoStatus, 1);
    EXPECT_EQ(root.mProgress.Cancel, 1);
    EXPECT_EQ(root.mProgress.Caption, "Progress");
}

// Here no click changes the box, so the greying has to be applied while the sheet is built and not
// only when the box is toggled.
TEST(PropertiesSheet, AGreyedSheetOpensGreyed) {
    CRootCmd root;
    root.mProgress.Progress = 0;
    Sheet sheet(root, nullptr);
    EXPECT_FALSE(sheet.Caption()->isEnabled());
}

TEST(PropertiesSheet, OkStoresEveryPage) {
    CRootCmd root;
    Sheet sheet(root, nullptr);
    sheet.Caption()->setText("Nightly");
    sheet.ShowCancel()->setChecked(false);
    // The buttons' ids are the policy values themselves, so a policy finds its button and
    // checkedId gives the value to store.
    sheet.Policy(Sheet::USER_ABORT)->button(POLICY_IGNORE)->setChecked(true);
    sheet.Policy(Sheet::SCRIPT_ERRORS)->button(POLICY_ASK)->setChecked(true);
    sheet.Summarise()->setChecked(false);
    sheet.Version()->setText("Version 2");
    sheet.Description()->setPlainText("a\nb");
    sheet.StoreInto(root);
    EXPECT_EQ(root.mProgress.Caption, "Nightly");
    EXPECT_EQ(root.mProgress.Cancel, 0);
    EXPECT_EQ(root.mError.UserAbort, POLICY_IGNORE);
    EXPECT_EQ(root.mError.ProgramError, POLICY_ASK);
    EXPECT_EQ(root.mShowOkAtEnd, 0);
    EXPECT_EQ(root.mVersion.Version, "Version 2");
    EXPECT_EQ(root.mVersion.Description, "a\r\nb");
}

TEST(PropertiesSheet, CancelChangesNothing) {
    CRootCmd root;
    // The timer is set before Edit blocks and fires inside the event loop that Edit runs, when the
    // sheet is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<Sheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->Caption()->setText("changed");
        sheet->Summarise()->setChecked(false);
        sheet->reject();
    });
    // Edit gives 0 on a cancel, and the widgets' changes never reach the root.
    EXPECT_EQ(Sheet::Edit(root, nullptr), 0);
    EXPECT_EQ(root.mProgress.Caption, "Progress");
    EXPECT_EQ(root.mShowOkAtEnd, 1);
}

// With no button for the value 7 the group stays without a choice. Qt's checkedId is then -1, and
// this is what an OK stores, so the 7 is lost.
TEST(PropertiesSheet, APolicyNoDialogWritesChecksNothingAndOkStoresMinusOne) {
    CRootCmd root;
    root.mError.UserAbort = 7;
    Sheet sheet(root, nullptr);
    EXPECT_EQ(sheet.Policy(Sheet::USER_ABORT)->checkedId(), -1);
    sheet.StoreInto(root);
    EXPECT_EQ(root.mError.UserAbort, -1);
}

TEST(PropertiesSheet, UneditedTextsKeepTheirBytes) {
    CRootCmd root;
    root.mVersion.Version = "Caf\xE9";  // Windows-1252, not UTF-8
    root.mVersion.Description = "x\xFFy";
    Sheet sheet(root, nullptr);
    // The byte E9 is shown as the character it stands for in Windows-1252, yet an OK without an
    // edit must give back the single byte and not its two-byte UTF-8 form.
    EXPECT_EQ(sheet.Version()->text(), QString::fromUtf8("Caf\u00e9"));
    sheet.StoreInto(root);
    EXPECT_EQ(root.mVersion.Version, "Caf\xE9");
    EXPECT_EQ(root.mVersion.Description, "x\xFFy");
}

TEST(PropertiesSheet, TabLeavesTheDescriptionWithoutTypingIntoIt) {
    CRootCmd root;
    root.mVersion.Description = "kept";
    Sheet sheet(root, nullptr);
    ShowActive(sheet);
    // The page has to be in front first, since a widget on a hidden page cannot take the focus.
    sheet.Pages()->setCurrentIndex(2);
    sheet.Description()->setFocus();
    ASSERT_TRUE(sheet.Description()->hasFocus());
    QTest::keyClick(sheet.Description(), Qt::Key_Tab);
    EXPECT_FALSE(sheet.Description()->hasFocus());
    // A Tab typed into the text would be stored here as "kept" with a tab character in it.
    sheet.StoreInto(root);
    EXPECT_EQ(root.mVersion.Description, "kept");
}

// Tab and Shift+Tab enter a policy group at its checked button, so that
// Space there keeps the policy.
TEST(PropertiesSheet, TabEntersAPolicyGroupAtItsChoice) {
    CRootCmd root;
    root.mError.SystemError = POLICY_IGNORE;
    root.mError.UserAbort = POLICY_ASK;
    Sheet sheet(root, nullptr);
    ShowActive(sheet);
    sheet.Pages()->setCurrentIndex(1);
    QAbstractButton* ignore = sheet.Policy(Sheet::SYSTEM_ERRORS)->button(POLICY_IGNORE);
    // Starts in the group before the one tested, so that a single Tab enters it from outside.
    sheet.Policy(Sheet::SCRIPT_ERRORS)->checkedButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ignore);
    // Space checks the radio button that has the focus. Had Tab landed on the group's first
    // button, this key would have changed the policy.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(sheet.Policy(Sheet::SYSTEM_ERRORS)->checkedId(), POLICY_IGNORE);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet.Policy(Sheet::USER_ABORT)->button(POLICY_ASK));
    // Going backwards must enter the group at its choice too, and not at its last button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), ignore);
}

}  // namespace
}  // namespace tarn::editor::test
