#include "editor/alt_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace tarn::editor {

void AltKeyFilter::Install() {
    static AltKeyFilter* filter = nullptr;
    if (filter != nullptr) return;
    filter = new AltKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

bool AltKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Ctrl+Alt is AltGr on some keyboards, which types characters; an open
    // menu takes Alt+letter as one of its own items.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier) ||
        modifiers.testFlag(Qt::MetaModifier) || qobject_cast<QMenu*>(watched) != nullptr) {
        return false;
    }
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
}

}  // namespace tarn::editor
