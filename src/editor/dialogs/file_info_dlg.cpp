#include "editor/dialogs/file_info_dlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>

#include "commands/field_rules.h"
#include "commands/file_info_cmd.h"
#include "editor/dialogs/browse_button.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/option_button.h"
#include "editor/dialogs/tab_pane.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

namespace {

// By CFileInfoCmd::DateTime.
constexpr std::array kDateTimeTexts{"&Date", "&Time", "Date &and Time"};

}  // namespace

CFileInfoDlg::CFileInfoDlg(const CFileInfoCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("File Information Properties"), context),
      mMode(cmd.mMode),
      mInfoType(cmd.mInfoType) {
    mTabs = MakeItemKindTabs(cmd.mMode, this);

    auto* itemGroup = new FieldGroup(tr("&Item Name"), this);
    mItem = new CVariableEdit(Variables(), itemGroup);
    mItem->SetBytes(cmd.mFile);
    mBrowseItem = MakeBrowseButton(
        *mItem, [this] { return mTabs->currentIndex(); }, itemGroup);
    auto* itemLayout = new QHBoxLayout(itemGroup);
    itemLayout->addWidget(mItem);
    itemLayout->addWidget(mBrowseItem);

    auto* infoGroup = new FieldGroup(tr("Type of &Information"), this);
    mInfos = new TableCombo(infoGroup);
    mDescription = new QLabel(infoGroup);
    const auto tables = {CFileInfoCmd::InfoTable(0), CFileInfoCmd::InfoTable(1),
                         CFileInfoCmd::InfoTable(2)};
    FitRowTexts(*mDescription, tables, &TableRow::description);
    mDateTime = new QButtonGroup(this);
    auto* dateTimeRow = new QHBoxLayout;
    for (size_t i = 0; i < kDateTimeTexts.size(); ++i) {
        auto* button = new OptionButton(tr(kDateTimeTexts[i]), infoGroup);
        mDateTime->addButton(button, static_cast<int>(i));
        dateTimeRow->addWidget(button);
    }
    dateTimeRow->addStretch();
    // A choice from a damaged file checks no button.
    if (QAbstractButton* chosen = mDateTime->button(cmd.mDateTime)) chosen->setChecked(true);
    auto* infoLayout = new QVBoxLayout(infoGroup);
    infoLayout->addWidget(mInfos);
    infoLayout->addWidget(mDescription);
    infoLayout->addLayout(dateTimeRow);

    auto* variableGroup = new FieldGroup(tr("Variable where &result will be stored"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    auto* resultGroup = new FieldGroup(tr("Result Type"), this);
    mResultType = new QLabel(resultGroup);
    FitRowTexts(*mResultType, tables, &TableRow::resultType);
    (new QVBoxLayout(resultGroup))->addWidget(mResultType);

    auto* page = new QVBoxLayout;
    page->addWidget(new QLabel(tr("Get information about a file, folder or volume"), this));
    page->addWidget(itemGroup);
    page->addWidget(infoGroup);
    page->addWidget(variableGroup);
    page->addWidget(resultGroup);
    auto* layout = new QVBoxLayout;
    layout->addWidget(MakeTabPane(mTabs, page, this));
    // Room for a path in the edits.
    setMinimumWidth(420);
    Finish(layout);

    FillInfos();
    connect(mTabs, &QTabBar::currentChanged, this, [this](int index) { mMode = index; });
    connect(mTabs, &QTabBar::currentChanged, this, &CFileInfoDlg::FillInfos);
    connect(mInfos, &QComboBox::currentIndexChanged, this, &CFileInfoDlg::ShowInfo);
}

QRadioButton* CFileInfoDlg::DateTimeButton(int32_t dateTime) const {
    // Gives null for a value that has no button.
    return qobject_cast<QRadioButton*>(mDateTime->button(dateTime));
}

// The dialog's Mode, not the tab: a Mode without a tab lists the volume
// facts, as the command runs it.
void CFileInfoDlg::FillInfos() {
    mInfos->Fill(CFileInfoCmd::InfoTable(mMode), mInfoType);
    ShowInfo();
}

void CFileInfoDlg::ShowInfo() {
    const TableRow& row = mInfos->SelectedRow();
    mDescription->setText(tr(row.description));
    mResultType->setText(tr(row.resultType));
    const bool usesDateTime = (row.usage & CFileInfoCmd::kUsesDateTime) != 0;
    // Disabling leaves the checked button checked, so the choice is still there when the user
    // returns to a row that uses it.
    for (QAbstractButton* button : mDateTime->buttons()) button->setEnabled(usesDateTime);
}

bool CFileInfoDlg::Validate() {
    // The code is taken even if a check below fails. The variable comes first, and the item is
    // looked at only when the variable passes.
    mInfoType = mInfos->SelectedRow().code;
    return mVariable->Check(kFileInfoVariableRule.Required()) &&
           RequireText(mItem, kFileInfoItemRule, mItem->Bytes());
}

void CFileInfoDlg::StoreInto(CFileInfoCmd& cmd) const {
    cmd.mMode = mMode;
    cmd.mFile = mItem->Bytes();
    cmd.mInfoType = mInfos->SelectedRow().code;
    // checkedId is -1 while no button is checked. The command then keeps its value: a stored 9
    // that matched no button stays 9.
    if (mDateTime->checkedId() >= 0) cmd.mDateTime = mDateTime->checkedId();
    cmd.mVariable = mVariable->Name();
}

int32_t EditFileInfo(CFileInfoCmd& cmd, const DialogContext& context) {
    CFileInfoDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Follows StoreInto because it reads the name just written to the command. Cancel has returned
    // by then, so it declares nothing.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
