#include "editor/dialogs/variable_combo.h"

#include <QLineEdit>

#include "editor/dialogs/box_message_sink.h"
#include "editor/text_codec.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

VariableCombo::VariableCombo(const CVariableStore& variables, const std::string& name,
                             QWidget* parent)
    : QComboBox(parent), mOriginal(name) {
    setEditable(true);
    // Typing a new name must not add it to the list; the dialog's OK
    // declares it instead.
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a new name that begins like a known one
    // into the known one.
    setCompleter(nullptr);
    for (const std::string& known : variables.SortedNames()) {
        addItem(ToDisplay(known), QByteArray::fromStdString(known));
    }
    const QString shown = ToDisplay(name);
    // The edit would cut a longer name.
    if (shown.size() > lineEdit()->maxLength()) {
        lineEdit()->setMaxLength(static_cast<int>(shown.size()));
    }
    setEditText(shown);
    mShown = currentText();
    // Choosing the entry that is already current changes no index.
    const auto pick = [this](int index) { mPicked = index; };
    connect(this, &QComboBox::currentIndexChanged, this, pick);
    connect(this, &QComboBox::activated, this, pick);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { mPicked = -1; });
}

std::string VariableCombo::Name() const {
    const QString text = currentText();
    if (text == mShown) return mOriginal;
    // A name picked from the list keeps its bytes, which need not be UTF-8.
    if (mPicked >= 0 && itemText(mPicked) == text) {
        return itemData(mPicked).toByteArray().toStdString();
    }
    return text.toStdString();
}

bool VariableCombo::Check(bool required) {
    BoxMessageSink messages(window());
    if (CheckName(Name(), &messages, required)) return true;
    setFocus();
    return false;
}

}  // namespace tarn::editor
