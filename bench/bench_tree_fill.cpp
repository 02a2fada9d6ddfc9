// Filling the editor's tree view with a script of 100,000 commands, as a
// ratio to loading the file. Runs on Qt's offscreen platform.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "commands/command_factory.h"
#include "commands/comment_cmd.h"
#include "commands/if_cmd.h"
#include "editor/command_search.h"
#include "editor/main_frame.h"
#include "editor/recovery_keeper.h"
#include "editor/script_doc.h"
#include "editor/script_view.h"
#include "model/message_sink.h"
#include "model/tree_edit.h"
#include "runtime/script_io.h"

namespace {

constexpr int kContainers = 10'000;
constexpr int kCommentsEach = 9;  // 10,000 Ifs with 9 Comments each: 100,000 commands
constexpr int kRepetitions = 5;
constexpr double kGoal = 5.0;

class SilentSink : public tarn::MessageSink {
  public:
    void ShowMessage(std::string_view, tarn::MessageIcon) override {}
};

double Ms(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double MinimumMs(const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < kRepetitions; ++i) best = std::min(best, Ms(work));
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("big.trn");
    {
        tarn::CScript script;
        tarn::CBaseCmd* last = nullptr;
        for (int i = 0; i < kContainers; ++i) {
            auto* container = new tarn::CIfCmd;
            for (int j = 0; j < kCommentsEach; ++j) {
                auto* comment = new tarn::CCommentCmd;
                comment->mComment = "comment " + std::to_string(j);
                tarn::InsertFirstChild(*container, *comment);
            }
            if (last == nullptr) {
                tarn::InsertFirstChild(script.Root(), *container);
            } else {
                tarn::InsertAfter(*last, *container);
            }
            last = container;
        }
        if (!tarn::SaveScriptFile(script, path.toStdString()).empty()) return 1;
    }

    SilentSink sink;
    const double loadMs = MinimumMs([&] {
        tarn::OpenResult opened =
            tarn::OpenScriptFile(path.toStdString(), tarn::CreateCommand, sink);
        if (opened.script == nullptr) std::abort();
    });
    // Opening into an empty view: the view is emptied (untimed) before each
    // open, and the open's load is taken off its time.
    // Shown, so that the view lays its rows out after each change as it
    // does on a screen.
    tarn::editor::CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    double openMs = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        frame.Doc().NewDocument();
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        if (!frame.Doc().OpenDocument(path)) return 1;
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        openMs = std::min(openMs, took.count());
    }
    const double fillMs = openMs - loadMs;
    const int items = frame.View().RootItem()->childCount();

    // One edit and its undo in the middle of the open tree, which change
    // the view only where the tree changed.
    tarn::editor::CScriptView& view = frame.View();
    const double editMs = MinimumMs([&] {
        view.setCurrentItem(view.RootItem()->child(kContainers / 2));
        view.DeleteSelected();
        frame.Doc().UndoStack().undo();
    });
    // The view lays out its rows again afterwards, which is Qt's own work.
    const double layoutMs = MinimumMs([&] {
        view.setCurrentItem(view.RootItem()->child(kContainers / 2));
        view.DeleteSelected();
        frame.Doc().UndoStack().undo();
        QApplication::processEvents();
    });
    // One If in the middle moved down (Alt+Down) and the move undone, each
    // with the relayout.
    double moveMs = 1e300;
    double undoMoveMs = 1e300;
    const auto placeOf = [&](const QTreeWidgetItem* item) {
        return view.RootItem()->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    };
    for (int i = 0; i < kRepetitions; ++i) {
        QTreeWidgetItem* moved = view.RootItem()->child(kContainers / 2);
        view.setCurrentItem(moved);
        QApplication::processEvents();
        moveMs = std::min(moveMs, Ms([&] {
                              view.MoveSelected(tarn::editor::MoveDirection::Down);
                              QApplication::processEvents();
                          }));
        if (placeOf(moved) != kContainers / 2 + 1) return 1;
        undoMoveMs = std::min(undoMoveMs, Ms([&] {
                                  frame.Doc().UndoStack().undo();
                                  QApplication::processEvents();
                              }));
        if (placeOf(moved) != kContainers / 2 || view.currentItem() != moved) return 1;
    }
    if (view.RootItem()->childCount() != items) return 1;
    // What Qt's tree view does after every row it gains or loses: the rows'
    // layout, all 100,000 of them.
    const double relayoutMs = MinimumMs([&] { view.doItemsLayout(); });

    // Find Next from the middle: one pass over every command, which also
    // counts the matches.
    const tarn::editor::TextMatcher matcher(QStringLiteral("comment 8"), {});
    const double findMs = MinimumMs([&] {
        view.setCurrentItem(view.RootItem()->child(kContainers / 2));
        const tarn::editor::SearchHit hit = tarn::editor::SearchTree(
            frame.Doc().Script().Root(), view.SelectedCommand(), matcher, true);
        if (hit.count != kContainers) std::abort();
    });
    // Keeping the unsaved changes, a few seconds after a change.
    qputenv("XDG_STATE_HOME", folder.path().toUtf8());
    view.setCurrentItem(view.RootItem()->child(kContainers / 2));
    view.DeleteSelected();
    const double keepMs = MinimumMs([&] {
        if (!frame.Recovery().KeepNow()) std::abort();
    });
    frame.Doc().UndoStack().undo();

    const double ratio = fillMs / loadMs;
    std::printf("Filling the tree view with %d commands (%d top-level items)\n",
                kContainers * (kCommentsEach + 1), items);
    std::printf("  load the file   %9.1f ms\n", loadMs);
    std::printf("  open (load+fill)%9.1f ms\n", openMs);
    std::printf("  fill the view   %9.1f ms\n", fillMs);
    std::printf("  fill / load     %9.2f   goal <= %.0f   %s\n", ratio, kGoal,
                ratio <= kGoal ? "PASS" : "FAIL");
    std::printf("  delete one If in the middle and undo it %9.3f ms\n", editMs);
    std::printf("  the same with the view's relayout       %9.3f ms\n", layoutMs);
    std::printf("  the view's own relayout of every row    %9.3f ms   %5.3f of the fill\n",
                relayoutMs, relayoutMs / fillMs);
    std::printf("  move one If down (Alt+Down), relayout   %9.3f ms   %5.3f of the fill\n", moveMs,
                moveMs / fillMs);
    std::printf("  undo the move, relayout                 %9.3f ms   %5.3f of the fill\n",
                undoMoveMs, undoMoveMs / fillMs);
    std::printf("  find the next of %d matches          %9.3f ms\n", kContainers, findMs);
    std::printf("  keep the unsaved changes                %9.3f ms\n", keepMs);
    return 0;
}
