#include "editor/dialogs/option_button.h"

#include <QButtonGroup>
#include <QFocusEvent>

namespace tarn::editor {

namespace {

// The checked button of the group `button` belongs to, or null.
QAbstractButton* CheckedOfGroup(const QRadioButton& button) {
    if (button.group() != nullptr) return button.group()->checkedButton();
    if (!button.autoExclusive() || button.parentWidget() == nullptr) return nullptr;
    for (QRadioButton* other :
         button.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (other->autoExclusive() && other->isChecked()) return other;
    }
    return nullptr;
}

}  // namespace

void OptionButton::focusInEvent(QFocusEvent* event) {
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton* checked = tabbed && !isChecked() ? CheckedOfGroup(*this) : nullptr;
    if (checked != nullptr && checked->isEnabled() && checked->isVisibleTo(window())) {
        checked->setFocus(event->reason());
        return;
    }
    QRadioButton::focusInEvent(event);
}

}  // namespace tarn::editor
