/*
 * Builds a modal picker whose list mixes the store's variable names with a fixed set of built-ins,
 * and hands back the name the user selected. The constructor fills and sorts the list through
 * AddName, which keeps a name's original bytes beside the text shown for it. Pick runs the dialog
 * and reads those bytes through ChosenBytes, so they are not rebuilt from displayed text.
 */
#include "editor/dialogs/insert_variable_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <array>

#include "editor/text_codec.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

namespace {

// The built-ins, and "[", whose reference "[[]" is the escape of a literal
// '['.
constexpr std::array<const char*, 9> kBuiltIns{":date",         ":time",       ":currentfolder",
                                               ":systemfolder", ":tempfolder", ":windowsfolder",
                                               ":version",      ":title",      "["};

}  // namespace

CInsertVariableDlg::CInsertVariableDlg(const CVariableStore& variables, QWidget* parent)
    : QDialog(parent),
      mNames(new QListWidget(this)),
      mModifierBox(new QCheckBox(tr("&Modifier"), this)),
      mModifiers(new QListWidget(this)) {
    setWindowTitle(tr("Insert Variable"));
    for (const std::string& name : variables.SortedNames()) AddName(name);
    for (const char* name : kBuiltIns) AddName(name);
    mNames->sortItems();
    // Selected after the sort, since sorting moves items: row 0 is then the first name shown. The
    // row exists even with an empty store, because the built-ins are added regardless.
    mNames->setCurrentRow(0);
    mModifierBox->setEnabled(false);
    mModifiers->setEnabled(false);

    auto* label = new QLabel(tr("&Variable"), this);
    label->setBuddy(mNames);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(mNames, 1, 0);
    grid->addWidget(mModifierBox, 0, 1);
    grid->addWidget(mModifiers, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // The lists' own size hints would make a needlessly wide dialog.
    resize(360, 280);
}

void CInsertVariableDlg::AddName(const std::string& name) {
    auto* item = new QListWidgetItem(ToDisplay(name), mNames);
    // The item's constructor has already put it in the list, which owns and deletes it. The bytes
    // travel as a QByteArray, a type QVariant holds directly.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
}

QString CInsertVariableDlg::ChosenName() const {
    const QList<QListWidgetItem*> selected = mNames->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

std::string CInsertVariableDlg::ChosenBytes() const {
    const QList<QListWidgetItem*> selected = mNames->selectedItems();
    return selected.isEmpty() ? std::string()
                              : selected.first()->data(Qt::UserRole).toByteArray().toStdString();
}

std::optional<std::string> CInsertVariableDlg::Pick(const CVariableStore& variables,
                                                    QWidget* parent) {
    CInsertVariableDlg dialog(variables, parent);
    // Nullopt stands for a dialog that was not accepted; OK with nothing selected yields an
    // engaged but empty string, so a caller can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.ChosenBytes();
}

}  // namespace tarn::editor
