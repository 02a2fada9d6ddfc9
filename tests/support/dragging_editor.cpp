// dragging_editor LABEL X: an editor window on the display DISPLAY names,
// placed at X, holding one Comment LABEL. Once the window is on screen it
// prints "item X Y", the screen point of that command's label, and after
// every edit "tree" and the labels of the top-level commands, one line.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "commands/comment_cmd.h"
#include "editor/main_frame.h"
#include "editor/script_doc.h"
#include "editor/script_view.h"

namespace {

void Print(const QString& line) {
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarn::editor;
    QApplication app(argc, argv);
    if (argc != 3) return 64;
    CMainFrame frame;
    CScriptView& view = frame.View();
    auto comment = std::make_unique<tarn::CCommentCmd>();
    comment->mComment = argv[1];
    view.InsertCommand(std::move(comment), false);
    QObject::connect(&frame.Doc().UndoStack(), &QUndoStack::indexChanged, &frame, [&view] {
        QStringList labels;
        const QTreeWidgetItem* root = view.RootItem();
        for (int i = 0; i < root->childCount(); ++i) labels << root->child(i)->text(0);
        Print(QStringLiteral("tree ") + labels.join(QLatin1Char('|')));
    });
    frame.setGeometry(QString::fromLatin1(argv[2]).toInt(), 40, 500, 500);
    frame.show();
    // The window manager places and frames the window after it is mapped;
    // one that came up in the same moment may miss a window, which is then
    // shown again.
    QTimer settled;
    int ticks = 0;
    QObject::connect(&settled, &QTimer::timeout, &frame, [&] {
        if (frame.windowHandle() == nullptr || !frame.windowHandle()->isExposed()) {
            if (++ticks % 30 == 0) {
                frame.hide();
                frame.show();
            }
            return;
        }
        settled.stop();
        QTimer::singleShot(1000, &frame, [&view] {
            const QTreeWidgetItem* item = view.RootItem()->child(0);
            const QRect row = view.visualItemRect(item);
            const QPoint at =
                view.viewport()->mapToGlobal(QPoint(row.left() + 30, row.center().y()));
            Print(QStringLiteral("item %1 %2").arg(at.x()).arg(at.y()));
        });
    });
    settled.start(100);
    return QApplication::exec();
}
