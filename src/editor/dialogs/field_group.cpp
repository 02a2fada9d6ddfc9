#include "editor/dialogs/field_group.h"

#include <QEvent>

namespace tarn::editor {

bool FieldGroup::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QGroupBox::event(event);
    // With nothing enabled inside, the focus stays where it is.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::ShortcutFocusReason);
            break;
        }
    }
    return true;
}

}  // namespace tarn::editor
