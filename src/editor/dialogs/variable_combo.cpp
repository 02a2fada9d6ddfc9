#include "editor/dialogs/variable_combo.h"

#include "editor/dialogs/box_message_sink.h"
#include "editor/text_codec.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CVariableCombo::CVariableCombo(const CVariableStore& variables, const std::string& name,
                               QWidget* parent)
    : QComboBox(parent), mOriginal(name) {
    setEditable(true);
    // Typing a new name must not add it to the list; the dialog's OK
    // declares it instead.
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a new name that begins like a known one
    // into the known one.
    setCompleter(nullptr);
    for (const std::string& known : variables.SortedNames()) addItem(ToDisplay(known));
    setEditText(ToDisplay(name));
}

std::string CVariableCombo::Name() const { return FromEdit(currentText(), mOriginal); }

bool CVariableCombo::Check(bool required) {
    BoxMessageSink messages(window());
    if (CheckName(Name(), &messages, required)) return true;
    setFocus();
    return false;
}

}  // namespace tarn::editor
