/*
 * Checks the alert command's property dialog: the values it opens on, the icon preview that
 * follows the icon list, and what OK writes back to the command. A test either builds the dialog
 * directly and reads its widgets, or sets up an answer with AnswerModalOf and then calls
 * EditAlert, which runs the dialog modally. The last part adds a row to the shared table of the
 * dialog suites during static initialization, so those suites cover this dialog too.
 */
#include "editor/dialogs/alert_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <optional>

#include "commands/alert_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, AlertOpensANewCommandOnItsDefaults) {
    variables.Declare("answer");
    // The command is default-constructed, so the values checked below are its defaults. "answer"
    // was declared first to give the variable combo a name to list.
    CAlertDlg dialog(CAlertCmd(), Context());
    EXPECT_EQ(dialog.windowTitle(), "Alert Properties");
    EXPECT_EQ(GroupTitles(dialog),
              (QStringList{"&Title displayed on Alert Dialog", "&Message displayed on Alert Dialog",
                           "T&ype of Icon", "&Buttons Available", "&Return variable"}));
    EXPECT_EQ(dialog.Title()->text(), "Tarn");
    EXPECT_EQ(dialog.Message()->text(), "");
    EXPECT_EQ(Items(*dialog.IconList()),
              (QStringList{"Information", "Warning", "Error", "Question", "None"}));
    EXPECT_EQ(dialog.IconList()->currentIndex(), 0);
    EXPECT_EQ(Items(*dialog.ButtonList()),
              (QStringList{"OK", "OK/Cancel", "Yes/No", "Yes/No/Cancel"}));
    EXPECT_EQ(dialog.ButtonList()->currentIndex(), 0);
    EXPECT_EQ(Items(*dialog.Variable()), QStringList{"answer"});
    // A declared variable is only offered in the list; the edit field stays empty because the
    // command names none.
    EXPECT_EQ(dialog.Variable()->currentText(), "");
    EXPECT_EQ(dialog.AutoCancel()->text(), "Auto&cancel script");
    EXPECT_TRUE(dialog.AutoCancel()->isChecked());
}

struct PreviewCase {
    const char* name;
    // Serves both as the stored mType and as the row of the icon list, so the cases must follow
    // the list's order.
    int32_t type;
    std::optional<QStyle::StandardPixmap> picture;  // none: no icon
};

const PreviewCase kPreviewCases[] = {
    {"information", 0, QStyle::SP_MessageBoxInformation},
    {"warning", 1, QStyle::SP_MessageBoxWarning},
    {"error", 2, QStyle::SP_MessageBoxCritical},
    {"question", 3, QStyle::SP_MessageBoxQuestion},
    {"none", 4, std::nullopt},
};

class IconPreviewTest : public PropertyDialogTest,
                        public ::testing::WithParamInterface<PreviewCase> {
  protected:
    static void ExpectPreview(const CAlertDlg& dialog, const PreviewCase& expected) {
        const QPixmap shown = dialog.IconPreview()->pixmap();
        if (!expected.picture) {
            EXPECT_TRUE(shown.isNull());
            return;
        }
        const QIcon standard = dialog.style()->standardIcon(*expected.picture, nullptr, &dialog);
        // An ASSERT here leaves only this helper, not the calling test. It keeps a null pixmap
        // from reaching the image comparison, which asks for the standard icon at the size shown.
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.toImage(), standard.pixmap(shown.size()).toImage());
    }
};

TEST_P(IconPreviewTest, ShowsTheStandardIconOnOpeningAndOnEveryChoice) {
    CAlertCmd cmd;
    cmd.mType = GetParam().type;
    CAlertDlg dialog(cmd, Context());
    ExpectPreview(dialog, GetParam());
    // Each instance opens on one type and then walks through all five: opened on "question" (3),
    // it chooses 0, 1, 2, 3, 4. A preview that was set only once on opening would fail here.
    for (const PreviewCase& other : kPreviewCases) {
        SCOPED_TRACE(other.name);
        dialog.IconList()->setCurrentIndex(other.type);
        ExpectPreview(dialog, other);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, IconPreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyDialogTest, AlertOkWritesAllSixFieldsAndDeclares) {
    CAlertCmd cmd;
    // The answer has to be set up before EditAlert, because that call does not return until the
    // dialog is closed.
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        dialog->Title()->setText("Backup");
        dialog->Message()->setText("Copy [n] files?");
        // Row 3 is "Question" and row 2 of the buttons is "Yes/No"; the row numbers themselves are
        // what the command stores.
        dialog->IconList()->setCurrentIndex(3);
        dialog->ButtonList()->setCurrentIndex(2);
        dialog->Variable()->setEditText("answer");
        dialog->AutoCancel()->setChecked(false);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mTitle, "Backup");
    EXPECT_EQ(cmd.mMessage, "Copy [n] files?");
    EXPECT_EQ(cmd.mType, 3);
    EXPECT_EQ(cmd.mButtons, 2);
    EXPECT_EQ(cmd.mVariable, "answer");
    EXPECT_EQ(cmd.mAutoCancel, 0);
    EXPECT_NE(variables.Find("answer"), nullptr);
}

TEST_F(PropertyDialogTest, AlertKeepsAnIconAndButtonsItHasNoEntryFor) {
    CAlertCmd cmd;
    // The icon rows run from 0 to 4 and the button rows from 0 to 3, so neither 7 nor -1 has an
    // entry. OK without a choice must leave both numbers as they were.
    cmd.mType = 7;
    cmd.mButtons = -1;
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        EXPECT_EQ(dialog->IconList()->currentIndex(), -1);
        EXPECT_TRUE(dialog->IconPreview()->pixmap().isNull());
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mType, 7);
    EXPECT_EQ(cmd.mButtons, -1);
}

TEST_F(PropertyDialogTest, ALongerTextFromAFileIsShownWholeAndKept) {
    CAlertCmd cmd;
    // A length limit on the edit field would cut this text on opening, and OK would then store the
    // shortened one.
    cmd.mTitle = std::string(200, 't');
    auto answer = AnswerModalOf<CAlertDlg>([](CAlertDlg* dialog) {
        EXPECT_EQ(dialog->Title()->text().size(), 200);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAlert(cmd, Context()), 1);
    EXPECT_EQ(cmd.mTitle, std::string(200, 't'));
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> AlertSubject() {
    auto cmd = std::make_unique<CAlertCmd>();
    // The three texts differ in their endings, so a field stored in place of another would show.
    cmd->mTitle = kLatin;
    cmd->mMessage = kLatin + "m";
    cmd->mVariable = kLatin + "v";
    return cmd;
}

// The constant exists for its initializer, which calls AddDialogRows; nothing reads the value,
// hence maybe_unused.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"alert", AlertSubject, Open<CAlertCmd, CAlertDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CAlertDlg&>(d);
         return WithButtons(x, {x.Title(), x.Message(), x.IconList(), x.ButtonList(), x.Variable(),
                                x.AutoCancel()});
     },
     "", NameRule::Optional, VariableOf<CAlertDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
