/*
 * Edits a loop over files, folders or volumes: where to search, which names to match and the
 * variable that takes each item. The tab decides whether the search fields are enabled, since a
 * loop over volumes has no folder to search. StoreInto copies the widgets into the command after
 * an OK, and EditFileLoop then declares the loop variable.
 */
#include "editor/dialogs/file_loop_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/file_loop_cmd.h"
#include "editor/dialogs/browse_button.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/path_browser.h"
#include "editor/dialogs/tab_pane.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CFileLoopDlg::CFileLoopDlg(const CFileLoopCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("File Loop Properties"), context), mMode(cmd.mMode) {
    mTabs = MakeItemKindTabs(cmd.mMode, this);

    auto* folderGroup = new FieldGroup(tr("Search the &Folder"), this);
    mFolder = new CVariableEdit(Variables(), folderGroup);
    mFolder->SetBytes(cmd.mFolder);
    // The place to search is a folder in every tab.
    mBrowseFolder = MakeBrowseButton(
        *mFolder, [] { return CPathBrowser::KIND_FOLDER; }, folderGroup);
    mSubFolders = new QCheckBox(tr("Include all of its &Subfolders"), folderGroup);
    mSubFolders->setChecked(cmd.mSubFolders != 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(mFolder);
    folderRow->addWidget(mBrowseFolder);
    auto* folderLayout = new QVBoxLayout(folderGroup);
    folderLayout->addLayout(folderRow);
    folderLayout->addWidget(mSubFolders);

    auto* specGroup = new FieldGroup(tr("&Item Name"), this);
    mFileSpec = new CVariableEdit(Variables(), specGroup);
    mFileSpec->SetBytes(cmd.mFileSpec);
    auto* specLayout = new QVBoxLayout(specGroup);
    specLayout->addWidget(mFileSpec);
    specLayout->addWidget(new QLabel(tr("The filename can include wildcards * and ?"), specGroup));

    auto* variableGroup = new FieldGroup(tr("&Loop variable"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    auto* page = new QVBoxLayout;
    page->addWidget(new QLabel(
        tr("Search for specific files, folders or volumes, and process each in turn"), this));
    page->addWidget(folderGroup);
    page->addWidget(specGroup);
    page->addWidget(variableGroup);
    auto* layout = new QVBoxLayout;
    layout->addWidget(MakeTabPane(mTabs, page, this));
    Finish(layout);

    // The first call is made by hand: the tab was selected when the strip was created, before any
    // signal was connected.
    EnableForTab();
    // Connected after the tabs are set up, so that mMode changes only on a later change of tab and
    // a mode without a tab is otherwise kept.
    connect(mTabs, &QTabBar::currentChanged, this, [this](int index) { mMode = index; });
    connect(mTabs, &QTabBar::currentChanged, this, &CFileLoopDlg::EnableForTab);
}

void CFileLoopDlg::EnableForTab() {
    // The tab's position is compared with a mode value, so the order of the tabs must match the
    // mode numbers. The visible tab decides here, not mMode, which may have no tab.
    const bool searches = mTabs->currentIndex() != CFileLoopCmd::MODE_VOLUMES;
    // Disabling keeps the contents, so a look at the volumes tab does not lose a folder or pattern
    // already typed.
    mFolder->setEnabled(searches);
    mFileSpec->setEnabled(searches);
    mSubFolders->setEnabled(searches);
}

// Only the loop variable is checked; the folder and the item name may be left empty in every tab.
bool CFileLoopDlg::Validate() { return mVariable->Check(kLoopVariableRule.Required()); }

void CFileLoopDlg::StoreInto(CFileLoopCmd& cmd) const {
    cmd.mMode = mMode;
    // Folder, pattern and subfolder flag are stored even when the volumes tab has them disabled,
    // so they are there again if the user later switches back.
    cmd.mFolder = mFolder->Bytes();
    cmd.mFileSpec = mFileSpec->Bytes();
    cmd.mSubFolders = mSubFolders->isChecked() ? 1 : 0;
    cmd.mVariable = mVariable->Name();
}

int32_t EditFileLoop(CFileLoopCmd& cmd, const DialogContext& context) {
    CFileLoopDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Needs the name that StoreInto has just written; before that call, cmd still holds the old
    // variable.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
