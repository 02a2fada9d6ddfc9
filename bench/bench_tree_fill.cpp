// The editor's tree view with a script of 100,000 commands: filling it, and
// each edit a user waits for before the next frame. Runs on Qt's offscreen
// platform.
#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "bench_main.h"
#include "commands/command_factory.h"
#include "commands/comment_cmd.h"
#include "commands/if_cmd.h"
#include "editor/find_dlg.h"
#include "editor/main_frame.h"
#include "editor/recovery_keeper.h"
#include "editor/script_doc.h"
#include "editor/script_view.h"
#include "model/message_sink.h"
#include "model/tree_edit.h"
#include "program_run.h"
#include "runtime/script_io.h"

namespace tarn::bench {
namespace {

constexpr int kContainers = 10'000;
constexpr int kCommentsEach = 9;  // 10,000 Ifs with 9 Comments each: 100,000 commands
constexpr int kMiddle = kContainers / 2;
constexpr int kRepetitions = 5;
constexpr double kFillGoal = 5.0;           // times the load
constexpr double kOpenGoal = 3.0;           // times tarn-cli show of the same file
constexpr double kFrameMs = 16.0;           // one frame
constexpr double kMarginMs = kFrameMs / 2;  // what a slower machine still has room for

class SilentSink : public MessageSink {
  public:
    void ShowMessage(std::string_view, MessageIcon) override {}
};

void Check(bool holds, const char* what) {
    if (!holds) throw std::runtime_error(what);
}

// Processor time, as for the other benchmarks: the offscreen platform does
// all its work, painting included, in this process.
double Ms(const std::function<void()>& work) {
    const double start = CpuSeconds();
    work();
    return (CpuSeconds() - start) * 1000.0;
}

// The fastest of the repetitions; `prepare` runs untimed before each.
double MinimumMs(const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    double best = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        if (prepare) prepare();
        best = std::min(best, Ms(work));
    }
    return best;
}

void SaveScript(const QString& path) {
    CScript script;
    CBaseCmd* last = nullptr;
    for (int i = 0; i < kContainers; ++i) {
        auto* container = new CIfCmd;
        for (int j = 0; j < kCommentsEach; ++j) {
            auto* comment = new CCommentCmd;
            comment->mComment = "comment " + std::to_string(j);
            InsertFirstChild(*container, *comment);
        }
        if (last == nullptr) {
            InsertFirstChild(script.Root(), *container);
        } else {
            InsertAfter(*last, *container);
        }
        last = container;
    }
    Check(SaveScriptFile(script, path.toStdString()).empty(), "the script was not saved");
}

// What the user waits for after an edit: the edit, then the view's relayout
// and paint. Out of line, so that callgrind's --toggle-collect='*Settled*'
// counts the edits alone.
[[gnu::noinline]] void Settled(const std::function<void()>& edit) {
    edit();
    QApplication::processEvents();
}

int Main() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench_tree_fill";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("big.trn");
    SaveScript(path);

    SilentSink sink;
    const double loadMs = MinimumMs([&] {
        OpenResult opened = OpenScriptFile(path.toStdString(), CreateCommand, sink);
        Check(opened.script != nullptr, "the script did not load");
    });
    double showMs = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        showMs = std::min(showMs, RunProgram({TARN_CLI, "show", path.toStdString()}).seconds * 1e3);
    }

    // Shown, so that the view lays its rows out after each change as it
    // does on a screen. Each open goes into an empty view, emptied untimed.
    editor::CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    editor::CScriptView& view = frame.View();
    QUndoStack& undo = frame.Doc().UndoStack();
    const double openMs = MinimumMs(
        [&] { Settled([&] { Check(frame.Doc().OpenDocument(path), "the open failed"); }); },
        [&] {
            frame.Doc().NewDocument();
            QApplication::processEvents();
        });
    const double fillMs = openMs - loadMs;
    const int items = view.RootItem()->childCount();
    Check(items == kContainers, "the view does not show every If");

    const auto selectMiddle = [&] {
        view.setCurrentItem(view.RootItem()->child(kMiddle));
        QApplication::processEvents();
    };
    const double insertMs = MinimumMs(
        [&] {
            Settled([&] {
                Check(view.InsertCommand(std::make_unique<CCommentCmd>(), false),
                      "the insert was refused");
            });
        },
        [&] {
            if (view.RootItem()->childCount() > items) undo.undo();
            selectMiddle();
        });
    undo.undo();
    Check(view.RootItem()->childCount() == items, "the insert was not undone");

    // A delete, its undo and its redo, each one timed alone.
    double deleteMs = 1e300;
    double undoMs = 1e300;
    double redoMs = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        selectMiddle();
        deleteMs = std::min(deleteMs, Ms([&] { Settled([&] { view.DeleteSelected(); }); }));
        Check(view.RootItem()->childCount() == items - 1, "the If was not deleted");
        undoMs = std::min(undoMs, Ms([&] { Settled([&] { undo.undo(); }); }));
        Check(view.RootItem()->childCount() == items, "the delete was not undone");
        redoMs = std::min(redoMs, Ms([&] { Settled([&] { undo.redo(); }); }));
        Check(view.RootItem()->childCount() == items - 1, "the delete was not redone");
        undo.undo();
    }

    // One If in the middle moved down (Alt+Down) and the move undone.
    double moveMs = 1e300;
    double undoMoveMs = 1e300;
    const auto placeOf = [&](QTreeWidgetItem* item) { return view.RootItem()->indexOfChild(item); };
    for (int i = 0; i < kRepetitions; ++i) {
        selectMiddle();
        QTreeWidgetItem* moved = view.currentItem();
        moveMs = std::min(
            moveMs, Ms([&] { Settled([&] { view.MoveSelected(editor::MoveDirection::Down); }); }));
        Check(placeOf(moved) == kMiddle + 1, "the If did not move down");
        undoMoveMs = std::min(undoMoveMs, Ms([&] { Settled([&] { undo.undo(); }); }));
        Check(placeOf(moved) == kMiddle && view.currentItem() == moved, "the move was not undone");
    }
    // What Qt's tree view does after every row it gains or loses: the rows'
    // layout, all 100,000 of them.
    const double relayoutMs = MinimumMs([&] { view.doItemsLayout(); });

    // Find Next (F3) from the middle, with a text that 10,000 Comments hold:
    // the first of a new text, then again from the same place.
    frame.Action(editor::ID_EDIT_FIND)->trigger();
    editor::FindDlg* find = frame.FindDialog();
    Check(find != nullptr, "Find... shows no dialog");
    const auto findNext = [&] {
        Settled([&] { frame.Action(editor::ID_EDIT_REPEAT)->trigger(); });
    };
    const QString expected = QStringLiteral("%1 of %2").arg(kMiddle + 1).arg(kContainers);
    bool upper = false;
    const double findNewMs = MinimumMs(findNext, [&] {
        // Texts that differ only in case find the same commands.
        upper = !upper;
        find->WhatEdit()->setText(upper ? QStringLiteral("COMMENT 8")
                                        : QStringLiteral("comment 8"));
        selectMiddle();
    });
    Check(frame.statusBar()->currentMessage() == expected, "Find Next found the wrong command");
    const double findAgainMs = MinimumMs(findNext, selectMiddle);
    Check(frame.statusBar()->currentMessage() == expected, "Find Next found the wrong command");
    find->hide();

    // Keeping the unsaved changes, a few seconds after a change.
    qputenv("XDG_STATE_HOME", folder.path().toUtf8());
    selectMiddle();
    view.DeleteSelected();
    const double keepMs = MinimumMs([&] { Check(frame.Recovery().KeepNow(), "nothing kept"); });
    undo.undo();

    std::printf("The editor's tree view with %d commands (%d top-level Ifs, every one expanded)\n",
                kContainers * (kCommentsEach + 1), items);
    std::printf("processor time, the fastest of %d runs; each edit with the relayout and paint\n",
                kRepetitions);
    std::printf("  load the file                           %9.3f ms\n", loadMs);
    std::printf("  tarn-cli show of the file (a process)   %9.3f ms\n", showMs);
    std::printf("  open (load, fill, paint)                %9.3f ms\n", openMs);
    std::printf("  fill the view                           %9.3f ms\n", fillMs);
    std::printf("  the view's own relayout of every row    %9.3f ms   %5.3f of the fill\n",
                relayoutMs, relayoutMs / fillMs);
    std::printf("  keep the unsaved changes                %9.3f ms\n", keepMs);
    std::printf("\n");
    PrintGoalHeading();
    PrintGoal("fill, as a multiple of the load", fillMs / loadMs, kFillGoal, true);
    PrintGoal("open, as a multiple of tarn-cli show", openMs / showMs, kOpenGoal, true);
    const struct {
        const char* what;
        double ms;
    } edits[] = {
        {"insert a Comment after the middle If (ms)", insertMs},
        {"delete the middle If (ms)", deleteMs},
        {"undo the delete (ms)", undoMs},
        {"redo the delete (ms)", redoMs},
        {"move the middle If down, Alt+Down (ms)", moveMs},
        {"undo the move (ms)", undoMoveMs},
        {"Find Next of a new text, 10,000 matches (ms)", findNewMs},
        {"Find Next again (ms)", findAgainMs},
    };
    for (const auto& edit : edits) PrintGoal(edit.what, edit.ms, kFrameMs, true, "");
    std::printf("(the edits' goal is one frame; %.0f ms leaves room for a slower machine)\n",
                kMarginMs);
    return 0;
}

}  // namespace
}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_tree_fill", tarn::bench::Main); }
