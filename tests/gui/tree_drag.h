// Drags in the tree as the platform would deliver them: its drag loop
// blocks, so the events go straight to the view instead.
#pragma once

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "editor/script_view.h"

namespace tarn::editor::test {

// Where on an item's row the drop is made.
enum class RowPart { Upper, Middle, LowerHalf, Lower };

inline QPoint PointOn(const CScriptView& view, const QTreeWidgetItem* item, RowPart part) {
    const QRect row = view.visualItemRect(item);
    switch (part) {
        case RowPart::Upper:
            return {row.center().x(), row.top() + 1};
        case RowPart::Middle:
            return row.center();
        case RowPart::LowerHalf:
            return {row.center().x(), row.center().y() + 2};
        case RowPart::Lower:
            break;
    }
    return {row.center().x(), row.bottom() - 1};
}

// Enters the view with `data`, moves to `at` and drops there; the action
// the drop took, or IgnoreAction where it was refused.
inline Qt::DropAction SendDrop(CScriptView& view, const QMimeData* data, QPoint at,
                               Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = view.viewport();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
    move.ignore();
    if (enter.isAccepted()) QApplication::sendEvent(viewport, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, modifiers);
    drop.ignore();
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

struct DragResult {
    bool started = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Presses the mouse on `from`, drags it to `at` and drops it there, the
// keys `modifiers` held during the drag.
inline DragResult DragItem(CScriptView& view, const QTreeWidgetItem* from, QPoint at,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    DragResult result;
    CScriptView::ReplaceDragLoop([&](QDrag& drag) {
        result.started = true;
        result.action = SendDrop(view, drag.mimeData(), at, modifiers);
        return result.action;
    });
    const QPoint start = view.visualItemRect(from).center();
    const QPoint away = start + QPoint(QApplication::startDragDistance() + 4, 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(view.viewport(), start + QPoint(1, 0));
    QTest::mouseMove(view.viewport(), away);
    // The platform's drag takes the release; QTest must still let go.
    QTest::mouseRelease(view.window(), Qt::LeftButton);
    CScriptView::ReplaceDragLoop({});
    return result;
}

}  // namespace tarn::editor::test
