// CInsertVariableDlg: "Insert Variable", the list from which a variable
// edit's right click picks the name to insert as a reference.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QCheckBox;
class QListWidget;

namespace tarn {
class CVariableStore;
}

namespace tarn::editor {

class CInsertVariableDlg : public QDialog {
    Q_OBJECT
  public:
    // Lists the names of `variables`, the built-ins and "[", sorted, with
    // the first entry selected.
    CInsertVariableDlg(const CVariableStore& variables, QWidget* parent);

    // The selected entry's text, and the name's bytes as the script holds
    // them.
    QString ChosenName() const;
    std::string ChosenBytes() const;
    // Opens the dialog modally; the chosen name's bytes on OK, nothing on
    // Cancel.
    static std::optional<std::string> Pick(const CVariableStore& variables, QWidget* parent);

    QListWidget* Names() const { return mNames; }
    // Modifiers are never offered: both stay disabled and empty.
    QCheckBox* ModifierBox() const { return mModifierBox; }
    QListWidget* Modifiers() const { return mModifiers; }

  private:
    void AddName(const std::string& name);

    QListWidget* mNames;
    QCheckBox* mModifierBox;
    QListWidget* mModifiers;
};

}  // namespace tarn::editor
