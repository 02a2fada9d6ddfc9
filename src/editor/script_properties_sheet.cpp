/*
 * Shows a script's settings in a tabbed dialog and copies them back when the user accepts. The
 * constructor fills the widgets from the root command and keeps no reference to it, so the root
 * stays untouched while the dialog is open. Edit then has StoreInto read the widgets back, which
 * works only because each page builder has set the member pointers it reads. The error page and
 * StoreInto walk the same table, so a radio group and the setting it stands for share one index.
 */
#include "editor/script_properties_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/option_button.h"
#include "model/root_cmd.h"

namespace tarn::editor {

namespace {

// A pointer to member lets one loop load any of the policies and another store it, without naming
// the fields.
struct PolicyGroupInfo {
    const char* title;
    int32_t ErrorPolicies::*setting;
};

// In the order of the page (and of ScriptPropertiesSheet::ErrorGroup).
constexpr std::array<PolicyGroupInfo, 4> kPolicyGroups{{
    {"&Script Errors", &ErrorPolicies::ProgramError},
    {"S&ystem Errors", &ErrorPolicies::SystemError},
    {"User &Abort", &ErrorPolicies::UserAbort},
    {"&Exit Commands", &ErrorPolicies::Exit},
}};

// The position is the value stored in the script: 0 is Terminate, 1 Ask user and 2 Ignore. Another
// order here would change what existing scripts mean, so a new policy belongs at the end.
constexpr std::array<const char*, 3> kPolicyNames{"Terminate", "Ask user", "Ignore"};

int32_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Any value but 0 checks the box, while Flag gives back only 0 or 1: a stored 5 shows as checked
// and is stored as 1 after OK.
QCheckBox* Check(const char* text, int32_t value, QWidget* parent) {
    auto* box = new QCheckBox(QObject::tr(text), parent);
    box->setChecked(value != 0);
    return box;
}

}  // namespace

ScriptPropertiesSheet::ScriptPropertiesSheet(const CRootCmd& root, QWidget* parent)
    : QDialog(parent), mPages(new QTabWidget(this)) {
    setWindowTitle(tr("Script"));
    mPages->addTab(MakeProgressPage(root), tr("Progress"));
    mPages->addTab(MakeErrorPage(root), tr("Errors"));
    mPages->addTab(MakeVersionPage(root), tr("Version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    layout->addWidget(buttons);
}

QWidget* ScriptPropertiesSheet::MakeProgressPage(const CRootCmd& root) {
    auto* page = new QWidget(this);
    mShowProgress = Check("&Show Progress Window", root.mProgress.Progress, page);
    mCaption = new ByteLineEdit(page);
    mCaption->SetBytes(root.mProgress.Caption);
    mShowStatus = Check("Show S&tatus Field", root.mProgress.Status, page);
    mAutoStatus = Check("&Automatic Status Update", root.mProgress.AutoStatus, page);
    mShowCancel = Check("Show &Cancel Button", root.mProgress.Cancel, page);

    auto* features = new QGroupBox(tr("&Progress Window Features"), page);
    auto* captionLabel = new QLabel(tr("&Caption:"), features);
    // The buddy makes the label's Alt+C move the focus to the edit, which has no label text of its
    // own.
    captionLabel->setBuddy(mCaption);
    auto* grid = new QGridLayout(features);
    // Adding the widgets to this grid moves them from the page into the group box. The progress
    // check box stays outside, as it governs the others.
    grid->addWidget(captionLabel, 0, 0);
    grid->addWidget(mCaption, 0, 1);
    grid->addWidget(mShowStatus, 1, 0, 1, 2);
    grid->addWidget(mAutoStatus, 2, 0, 1, 2);
    grid->addWidget(mShowCancel, 3, 0, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(tr("Controls the progress window displayed while the script runs"), page));
    layout->addWidget(mShowProgress);
    layout->addWidget(features);
    layout->addStretch(1);
    connect(mShowProgress, &QCheckBox::toggled, this,
            &ScriptPropertiesSheet::UpdateProgressEnabling);
    // The check box got its state before the connection was made, so no signal has set the first
    // enabling.
    UpdateProgressEnabling();
    return page;
}

// Disabling only greys the widgets out. They keep their contents, and StoreInto writes them even
// when the progress window is off, so the caption is still there when it is turned on again.
void ScriptPropertiesSheet::UpdateProgressEnabling() {
    const bool on = mShowProgress->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(mCaption), static_cast<QWidget*>(mShowStatus),
          static_cast<QWidget*>(mAutoStatus), static_cast<QWidget*>(mShowCancel)}) {
        widget->setEnabled(on);
    }
}

QWidget* ScriptPropertiesSheet::MakeErrorPage(const CRootCmd& root) {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    for (size_t g = 0; g < kPolicyGroups.size(); ++g) {
        auto* box = new QGroupBox(tr(kPolicyGroups[g].title), page);
        auto* boxLayout = new QVBoxLayout(box);
        // The group makes the buttons exclusive and gives each its policy value as id. The box
        // owns it, so it lives as long as the sheet and StoreInto can still ask it.
        auto* group = new QButtonGroup(box);
        for (int i = 0; i < static_cast<int>(kPolicyNames.size()); ++i) {
            auto* radio = new OptionButton(tr(kPolicyNames[static_cast<size_t>(i)]), box);
            group->addButton(radio, i);
            boxLayout->addWidget(radio);
        }
        // A value no dialog writes checks no button.
        if (QAbstractButton* current = group->button(root.mError.*kPolicyGroups[g].setting)) {
            current->setChecked(true);
        }
        // Kept under the table's index, which StoreInto uses to find the matching setting.
        mPolicies[g] = group;
        // Two boxes to a row: index 1 goes to row 0, column 1, and index 2 to row 1, column 0.
        grid->addWidget(box, static_cast<int>(g / 2), static_cast<int>(g % 2));
    }
    mSummarise = Check("S&ummarise at end of script", root.mShowOkAtEnd, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Controls error handling"), page));
    layout->addLayout(grid);
    layout->addWidget(mSummarise);
    layout->addStretch(1);
    return page;
}

QWidget* ScriptPropertiesSheet::MakeVersionPage(const CRootCmd& root) {
    auto* page = new QWidget(this);
    auto* versionGroup = new QGroupBox(tr("&Version"), page);
    mVersion = new ByteLineEdit(versionGroup);
    mVersion->SetBytes(root.mVersion.Version);
    (new QVBoxLayout(versionGroup))->addWidget(mVersion);
    auto* descriptionGroup = new QGroupBox(tr("&Description"), page);
    mDescription = new ByteTextEdit(descriptionGroup);
    mDescription->SetBytes(root.mVersion.Description);
    (new QVBoxLayout(descriptionGroup))->addWidget(mDescription);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Stores version information"), page));
    layout->addWidget(versionGroup);
    // The stretch of 1 gives the spare height to the description, and the version group keeps its
    // own.
    layout->addWidget(descriptionGroup, 1);
    return page;
}

// Writes every setting the sheet shows, changed or not, and reads only the widgets. It must run
// while the sheet still exists.
void ScriptPropertiesSheet::StoreInto(CRootCmd& root) const {
    root.mProgress.Progress = Flag(mShowProgress);
    root.mProgress.Caption = mCaption->Bytes();
    root.mProgress.Status = Flag(mShowStatus);
    root.mProgress.AutoStatus = Flag(mAutoStatus);
    root.mProgress.Cancel = Flag(mShowCancel);
    for (size_t g = 0; g < kPolicyGroups.size(); ++g) {
        // The id is the button's place in kPolicyNames, so a checked "Ignore" stores 2.
        root.mError.*kPolicyGroups[g].setting = mPolicies[g]->checkedId();
    }
    root.mShowOkAtEnd = Flag(mSummarise);
    root.mVersion.Version = mVersion->Bytes();
    root.mVersion.Description = mDescription->Bytes();
}

// Returns 1 for any OK, even one that changed nothing, and 0 for a cancel, which leaves `root` as
// it was. A caller that needs to know whether something really changed must compare for itself.
int32_t ScriptPropertiesSheet::Edit(CRootCmd& root, QWidget* parent) {
    ScriptPropertiesSheet sheet(root, parent);
    if (sheet.exec() != QDialog::Accepted) return 0;
    sheet.StoreInto(root);
    return 1;
}

}  // namespace tarn::editor
