// The file browse buttons open an open dialog that also takes a file yet to
// be made: a new log file, a copy's destination.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "commands/file_action_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"

namespace tarn::editor::test {
namespace {

// A dialog with a file browse button, and the edit the button fills.
struct Browsing {
    std::unique_ptr<QDialog> dialog;
    QPushButton* button;
    QLineEdit* edit;
};

struct BrowseCase {
    const char* name;
    Browsing (*open)(const DialogContext&);
};

const BrowseCase kBrowseCases[] = {
    {"write_to_file",
     [](const DialogContext& context) {
         auto dialog = std::make_unique<CWriteDlg>(CWriteCmd(), context);
         QPushButton* button = dialog->BrowseButton();
         QLineEdit* edit = dialog->File();
         return Browsing{std::move(dialog), button, edit};
     }},
    {"file_action_destination",
     [](const DialogContext& context) {
         CFileActionCmd copy;
         copy.mAction = CFileActionCmd::ACTION_COPY;
         auto dialog = std::make_unique<CFileActionDlg>(copy, context);
         QPushButton* button = dialog->BrowseDest();
         QLineEdit* edit = dialog->Dest();
         return Browsing{std::move(dialog), button, edit};
     }},
    {"file_action_source",
     [](const DialogContext& context) {
         auto dialog = std::make_unique<CFileActionDlg>(CFileActionCmd(), context);
         QPushButton* button = dialog->BrowseSource();
         QLineEdit* edit = dialog->Source();
         return Browsing{std::move(dialog), button, edit};
     }},
};

class FileBrowseTest : public PropertyDialogTest,
                       public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(FileBrowseTest, TakesTheNameOfAFileThatDoesNotExistYet) {
    Browsing browsing = GetParam().open(Context());
    browsing.dialog->show();
    ASSERT_TRUE(browsing.button->isEnabled());
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("new.log"));

    QString title;
    bool openDialog = false;
    bool refused = false;
    // A refusal comes as a message box over the file dialog.
    auto refusal = AnswerModalOf<QMessageBox>([&refused](QMessageBox* box) {
        refused = true;
        box->accept();
    });
    auto answer = AnswerModalOf<QFileDialog>([&](QFileDialog* files) {
        title = files->windowTitle();
        openDialog = files->acceptMode() == QFileDialog::AcceptOpen;
        // Typed into the name field, as a person does: selectFile leaves the
        // field alone once it has the focus, which it takes when the dialog
        // becomes active, sooner or later.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            files->reject();
            return;
        }
        name->setText(missing);
        static_cast<QDialog*>(files)->accept();  // the dialog's own Open
        if (files->isVisible()) files->reject();
    });
    browsing.button->click();

    ASSERT_FALSE(answer->isActive()) << "no file dialog was shown";
    EXPECT_EQ(title, "Select File");
    EXPECT_TRUE(openDialog);
    EXPECT_FALSE(refused);
    EXPECT_EQ(browsing.edit->text(), missing);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FileBrowseTest, ::testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
