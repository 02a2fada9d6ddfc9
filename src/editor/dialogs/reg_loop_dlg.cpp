/*
 * Edits a registry loop command in a modal dialog. The constructor copies the command into the
 * controls, and StoreInto copies them back only after the dialog was accepted, so Cancel leaves
 * the command as it was. Choosing a tab changes the mode and decides whether the subkeys box can
 * be used. EditRegLoop runs the whole sequence and then declares the loop variable.
 */
#include "editor/dialogs/reg_loop_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/reg_loop_cmd.h"
#include "commands/registry_roots.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/list_choice.h"
#include "editor/dialogs/tab_pane.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CRegLoopDlg::CRegLoopDlg(const CRegLoopCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Registry Loop Properties"), context),
      mMode(cmd.mMode),
      mKeptRoot(cmd.mRoot),
      mTabs(MakeRegistryKindTabs(cmd.mMode, this)) {
    auto* keyGroup = new FieldGroup(tr("S&tart key"), this);
    mRoot = MakeIndexList(kRegistryRootNames, cmd.mRoot, keyGroup);
    mKey = new CVariableEdit(Variables(), keyGroup);
    mKey->SetBytes(cmd.mKey);
    mKey->setMinimumWidth(260);
    mSubKeys = new QCheckBox(tr("Include all of its &Subkeys"), keyGroup);
    mSubKeys->setChecked(cmd.mSubKeys != 0);
    auto* keyLayout = new QGridLayout(keyGroup);
    keyLayout->addWidget(BuddyLabel(tr("&Root:"), mRoot, keyGroup), 0, 0);
    keyLayout->addWidget(mRoot, 0, 1);
    keyLayout->addWidget(BuddyLabel(tr("&Key"), mKey, keyGroup), 1, 0);
    keyLayout->addWidget(mKey, 1, 1);
    keyLayout->addWidget(mSubKeys, 2, 1);
    keyLayout->setColumnStretch(1, 1);

    auto* variableGroup = new FieldGroup(tr("Loop &variable"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    // The tab strip was selected before the connection below exists, so ChooseTab has not run and
    // the first state is set here. It follows the tab shown, not cmd.mMode, which may have no tab.
    mSubKeys->setEnabled(mTabs->currentIndex() == CRegLoopCmd::MODE_KEYS);
    connect(mTabs, &QTabBar::currentChanged, this, &CRegLoopDlg::ChooseTab);

    auto* page = new QVBoxLayout;
    page->addWidget(
        new QLabel(tr("Loop over all keys or values in an area of the registry"), this));
    page->addWidget(keyGroup);
    page->addWidget(variableGroup);
    auto* layout = new QVBoxLayout;
    // The strip was created as a child of the dialog; the pane takes it over, and the page layout
    // moves the groups into the pane's frame.
    layout->addWidget(MakeTabPane(mTabs, page, this));
    Finish(layout);
}

void CRegLoopDlg::ChooseTab(int index) {
    mMode = index;
    mSubKeys->setEnabled(index == CRegLoopCmd::MODE_KEYS);
}

bool CRegLoopDlg::Validate() { return mVariable->Check(kLoopVariableRule.Required()); }

void CRegLoopDlg::StoreInto(CRegLoopCmd& cmd) const {
    cmd.mMode = mMode;
    cmd.mRoot = ChosenIndex(*mRoot, mKeptRoot);
    cmd.mKey = mKey->Bytes();
    // A disabled box keeps its check mark, so the subkeys setting survives a switch to the other
    // tab.
    cmd.mSubKeys = mSubKeys->isChecked() ? 1 : 0;
    cmd.mVariable = mVariable->Name();
}

int32_t EditRegLoop(CRegLoopCmd& cmd, const DialogContext& context) {
    CRegLoopDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Declaring must follow StoreInto, which puts the chosen name into the command; the combo
    // itself never adds a typed name to its list.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
