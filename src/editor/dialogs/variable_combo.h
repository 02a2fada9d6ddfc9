// VariableCombo: the drop-down combo box in which a command names the
// variable it sets. It offers the script's names (the user may also type a
// new one) and checks the typed name when the dialog's OK is pressed.
#pragma once

#include <QComboBox>
#include <string>

namespace tarn {
class CVariableStore;
}

namespace tarn::editor {

class VariableCombo : public QComboBox {
    Q_OBJECT
  public:
    // Lists the names of `variables` and shows `name`.
    VariableCombo(const CVariableStore& variables, const std::string& name, QWidget* parent);

    // The typed name; the bytes it was opened with while unchanged, and a
    // listed name's own bytes when it shows that name.
    std::string Name() const;
    // CheckName with its messages shown; on failure the focus comes here.
    // An empty name passes unless `required`.
    bool Check(bool required);

  private:
    std::string mOriginal;
    // The edit's text right after it was given the name.
    QString mShown;
    int mPicked = -1;  // the entry chosen from the list until the user types
};

}  // namespace tarn::editor
