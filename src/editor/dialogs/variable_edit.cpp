#include "editor/dialogs/variable_edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <optional>

#include "editor/dialogs/insert_variable_dlg.h"
#include "editor/text_codec.h"

namespace tarn::editor {

namespace {

bool IsRightReleaseIn(const QMouseEvent* event, const QWidget* area) {
    return event->button() == Qt::RightButton && area->rect().contains(event->position().toPoint());
}

// The keys that open a context menu, taken on the key press: the context
// menu event that some platforms send for the Menu key too opens nothing.
bool IsMenuKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// "[name]" for the name the user picks over `edit`, which from then on
// stores that reference with the name's bytes; nothing on Cancel.
template <typename Edit>
std::optional<QString> PickReference(const CVariableStore& variables, Edit* edit) {
    const std::optional<std::string> name = CInsertVariableDlg::Pick(variables, edit->window());
    if (!name) return std::nullopt;
    const std::string bytes = '[' + *name + ']';
    const QString reference = ToDisplay(bytes);
    edit->KeepPicked(reference, bytes);
    return reference;
}

}  // namespace

CVariableEdit::CVariableEdit(const CVariableStore& variables, QWidget* parent)
    : ByteLineEdit(parent), mVariables(variables) {}

void CVariableEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsRightReleaseIn(event, this)) {
        ByteLineEdit::mouseReleaseEvent(event);
        return;
    }
    InsertPicked();
}

void CVariableEdit::keyPressEvent(QKeyEvent* event) {
    if (!IsMenuKey(event)) {
        ByteLineEdit::keyPressEvent(event);
        return;
    }
    InsertPicked();
}

void CVariableEdit::InsertPicked() {
    // The edit loses its selection while the dialog is active.
    const bool selected = hasSelectedText();
    const int start = selected ? selectionStart() : cursorPosition();
    const int length = selected ? static_cast<int>(selectedText().size()) : 0;
    if (const std::optional<QString> reference = PickReference(mVariables, this)) {
        setSelection(start, length);
        insert(*reference);
    }
}

void CVariableEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

VariableTextEdit::VariableTextEdit(const CVariableStore& variables, QWidget* parent)
    : ByteTextEdit(parent), mVariables(variables) {}

// Mouse events come from the viewport, in its coordinates.
void VariableTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsRightReleaseIn(event, viewport())) {
        ByteTextEdit::mouseReleaseEvent(event);
        return;
    }
    InsertPicked();
}

void VariableTextEdit::keyPressEvent(QKeyEvent* event) {
    if (!IsMenuKey(event)) {
        ByteTextEdit::keyPressEvent(event);
        return;
    }
    InsertPicked();
}

void VariableTextEdit::InsertPicked() {
    QTextCursor at = textCursor();
    if (const std::optional<QString> reference = PickReference(mVariables, this)) {
        at.insertText(*reference);
        setTextCursor(at);
    }
}

void VariableTextEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

}  // namespace tarn::editor
