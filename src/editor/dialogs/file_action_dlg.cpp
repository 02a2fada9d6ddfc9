#include "editor/dialogs/file_action_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/file_action_cmd.h"
#include "editor/dialogs/browse_button.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/tab_pane.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor {

namespace {

using C = CFileActionCmd;

// Pointers to members let the constructor and StoreInto walk one table, so that a box reads and
// writes the same pair of fields.
struct AttributeField {
    const char* text;
    int32_t C::*update;
    int32_t C::*value;
};

// In CFileActionDlg::Attribute's order.
constexpr std::array<AttributeField, CFileActionDlg::ATTR_COUNT> kAttributeFields{{
    {"&Read Only", &C::mUpdateReadOnly, &C::mReadOnly},
    {"Archi&ve", &C::mUpdateArchive, &C::mArchive},
    {"&Hidden", &C::mUpdateHidden, &C::mHidden},
    {"S&ystem", &C::mUpdateSystem, &C::mSystem},
}};

// Clicks take a box from clear to checked to indeterminate and round
// again, so that one click on an indeterminate box clears the attribute.
class ThreeStateBox : public QCheckBox {
  public:
    ThreeStateBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
        setTristate(true);
    }

  protected:
    // Qt's own order for a tristate box is clear, indeterminate, checked; the override puts the
    // indeterminate state last.
    void nextCheckState() override {
        switch (checkState()) {
            case Qt::Unchecked:
                setCheckState(Qt::Checked);
                break;
            case Qt::Checked:
                setCheckState(Qt::PartiallyChecked);
                break;
            case Qt::PartiallyChecked:
                setCheckState(Qt::Unchecked);
                break;
        }
    }
};

// An attribute that is not updated shows neither checked nor clear.
Qt::CheckState ShownState(const C& cmd, const AttributeField& field) {
    // The update flag is tested first: with it at 0 the stored value has no effect on the box,
    // even if it is 1.
    if (cmd.*field.update == 0) return Qt::PartiallyChecked;
    return cmd.*field.value != 0 ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

CFileActionDlg::CFileActionDlg(const CFileActionCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("File Action Properties"), context), mMode(cmd.mMode), mAction(cmd.mAction) {
    mTabs = MakeItemKindTabs(cmd.mMode, this);
    // A function rather than a number, so that the tab is looked up at the time of the call and
    // not fixed at the one the dialog opened with.
    const auto currentKind = [this] { return mTabs->currentIndex(); };

    auto* actionGroup = new FieldGroup(tr("&Action"), this);
    mActions = new TableCombo(actionGroup);
    mDescription = new QLabel(actionGroup);
    // The rows of all three tabs go in, because this one label shows the descriptions of each of
    // them.
    FitRowTexts(*mDescription, {C::ActionTable(0), C::ActionTable(1), C::ActionTable(2)},
                &TableRow::description);
    auto* actionLayout = new QVBoxLayout(actionGroup);
    actionLayout->addWidget(mActions);
    actionLayout->addWidget(mDescription);

    auto* sourceGroup = new FieldGroup(tr("&Source Item"), this);
    mSource = new CVariableEdit(Variables(), sourceGroup);
    mSource->SetBytes(cmd.mSource);
    mBrowseSource = MakeBrowseButton(*mSource, currentKind, sourceGroup);
    auto* sourceLayout = new QHBoxLayout(sourceGroup);
    sourceLayout->addWidget(mSource);
    sourceLayout->addWidget(mBrowseSource);

    auto* destGroup = new FieldGroup(tr("&Destination Item"), this);
    mDest = new CVariableEdit(Variables(), destGroup);
    mDest->SetBytes(cmd.mDest);
    mBrowseDest = MakeBrowseButton(*mDest, currentKind, destGroup);
    auto* destLayout = new QHBoxLayout(destGroup);
    destLayout->addWidget(mDest);
    destLayout->addWidget(mBrowseDest);

    auto* attributeGroup = new FieldGroup(tr("A&ttributes"), this);
    auto* attributeLayout = new QGridLayout(attributeGroup);
    for (size_t i = 0; i < kAttributeFields.size(); ++i) {
        auto* box = new ThreeStateBox(tr(kAttributeFields[i].text), attributeGroup);
        box->setCheckState(ShownState(cmd, kAttributeFields[i]));
        // Two boxes to a row: index 3, System, lands in row 1, column 1.
        attributeLayout->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        mAttributes[i] = box;
    }

    auto* page = new QVBoxLayout;
    page->addWidget(new QLabel(tr("Operate on a file, folder or volume"), this));
    page->addWidget(actionGroup);
    page->addWidget(sourceGroup);
    page->addWidget(destGroup);
    page->addWidget(attributeGroup);
    auto* layout = new QVBoxLayout;
    layout->addWidget(MakeTabPane(mTabs, page, this));
    // Room for a path in the edits.
    setMinimumWidth(420);
    Finish(layout);

    // Must come after the attribute boxes and the destination edit exist, since ShowAction enables
    // or disables them. The signals are connected afterwards, so that mMode keeps the command's
    // value until the tab changes.
    FillActions();
    connect(mTabs, &QTabBar::currentChanged, this, [this](int index) { mMode = index; });
    connect(mTabs, &QTabBar::currentChanged, this, &CFileActionDlg::FillActions);
    connect(mActions, &QComboBox::currentIndexChanged, this, &CFileActionDlg::ShowAction);
}

// The dialog's Mode, not the tab: a Mode without a tab lists the volume
// actions, as the command runs it.
void CFileActionDlg::FillActions() {
    mActions->Fill(C::ActionTable(mMode), mAction);
    ShowAction();
}

void CFileActionDlg::ShowAction() {
    const TableRow& row = mActions->SelectedRow();
    mDescription->setText(tr(row.description));
    // usage is a set of bits, so an action can use the destination, the attributes, both or
    // neither.
    mDest->setEnabled((row.usage & C::kUsesDestination) != 0);
    for (QCheckBox* box : mAttributes) box->setEnabled((row.usage & C::kUsesAttributes) != 0);
}

bool CFileActionDlg::Validate() {
    // Taken before the source is checked, so it stands even if that check fails; a later change of
    // tab then looks for this action and no longer for the one opened with.
    mAction = mActions->SelectedRow().code;
    return RequireText(mSource, kFileActionSourceRule, mSource->Bytes());
}

void CFileActionDlg::StoreInto(CFileActionCmd& cmd) const {
    // Stores mMode instead of the tab index, so a mode without a tab survives an OK if the user
    // never changes tabs.
    cmd.mMode = mMode;
    cmd.mAction = mActions->SelectedRow().code;
    cmd.mSource = mSource->Bytes();
    cmd.mDest = mDest->Bytes();
    for (size_t i = 0; i < kAttributeFields.size(); ++i) {
        const Qt::CheckState state = mAttributes[i]->checkState();
        // Checked stores update 1 and value 1, clear stores 1 and 0, indeterminate stores 0 and 0.
        // A value of 1 behind a cleared update flag therefore becomes 0 after OK.
        cmd.*kAttributeFields[i].update = state == Qt::PartiallyChecked ? 0 : 1;
        cmd.*kAttributeFields[i].value = state == Qt::Checked ? 1 : 0;
    }
}

int32_t EditFileAction(CFileActionCmd& cmd, const DialogContext& context) {
    CFileActionDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    return 1;
}

}  // namespace tarn::editor
