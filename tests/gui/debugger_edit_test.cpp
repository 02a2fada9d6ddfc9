// The debugger's Edit...: the dialog belongs to the debugger, which stays a
// working window of the disabled editor, and an edit shows in the tree,
// marks the script modified and is one undo step.
#include <QAction>

#include "debugger_fixture.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/edit_steps.h"

namespace tarn::editor::test {
namespace {

struct EditCase {
    const char* name;
    bool ok;  // else the dialog is cancelled
};

class DebuggerEditTest : public DebuggerTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DebuggerEditTest, TheTreeFollowsAnEditMadeWhilePaused) {
    const bool ok = GetParam().ok;
    // Clears the fixture's commands away so that the new Comment is the root's first child, which
    // the checks below read through mChild and child(0).
    Select("b");
    View().DeleteSelected();
    Select("Lloop");
    View().DeleteSelected();
    View().InsertCommand(Comment("old"), false);
    // The deletions and the insertion above must not count: with an empty, clean stack and the
    // modified flag off, whatever shows up later comes from the edit.
    Doc().UndoStack().clear();
    Doc().UndoStack().setClean();
    Doc().SetModified(false);
    const std::string pairsBefore = PairsOf(*Doc().Script().Root().mChild);

    // Each flag starts at the opposite of what is expected, so a stop or dialog that never comes
    // fails the checks instead of passing them.
    QWidget* debuggerOwner = nullptr;
    bool debuggerEnabled = false;
    bool editorEnabled = true;
    bool undoEnabled = true;
    bool dialogOverDebugger = false;
    bool edited = false;
    // Step over the root, Edit at the Comment, then Run.
    Debug(
        [&](CDebugDlg& debugger, const QString& label) {
            // The stops run in this order: the root is stepped over, the Comment is edited, and
            // once `edited` is set the next call for the Comment presses Run. Without that flag
            // Edit would be pressed again and again.
            if (label == "Script") {
                debugger.Button(REQUEST_STEP)->click();
            } else if (!edited) {
                debuggerOwner = debugger.parentWidget();
                debuggerEnabled =
                    debugger.isEnabled() && debugger.Button(REQUEST_EDIT)->isEnabled();
                editorEnabled = frame->isEnabled();
                undoEnabled = frame->Action(ID_EDIT_UNDO)->isEnabled();
                debugger.Button(REQUEST_EDIT)->click();
            } else {
                debugger.Button(REQUEST_RUN)->click();
            }
        },
        [&](QWidget& modal) {
            if (auto* dialog = qobject_cast<CCommentDlg*>(&modal)) {
                dialogOverDebugger = dialog->parentWidget() == ShownDebugger();
                // The text is typed in both cases, so that Cancel is shown to drop a change that
                // was really made.
                dialog->Comment()->setText(QStringLiteral("new"));
                (ok ? dialog->OkButton() : dialog->CancelButton())->click();
                edited = true;
            }
        });

    ASSERT_TRUE(edited) << "no Comment dialog was shown";
    EXPECT_EQ(debuggerOwner, frame.get()) << "the debugger is not kept above the editor";
    EXPECT_TRUE(debuggerEnabled);
    EXPECT_FALSE(editorEnabled);
    EXPECT_TRUE(dialogOverDebugger) << "the dialog does not belong to the debugger";
    EXPECT_EQ(View().RootItem()->child(0)->text(0), ok ? "new" : "old");
    EXPECT_EQ(Doc().IsModified(), ok);
    EXPECT_EQ(frame->isWindowModified(), ok);
    EXPECT_FALSE(undoEnabled) << "Undo is offered while the script runs";

    // The edit is a step of its own.
    QAction* undo = frame->Action(ID_EDIT_UNDO);
    // A cancelled dialog must leave no undo step, so Undo stays disabled and the rest applies to
    // OK alone.
    ASSERT_EQ(undo->isEnabled(), ok);
    if (!ok) return;
    EXPECT_EQ(undo->text().remove(QLatin1Char('&')), "Undo Properties");
    // One undo must bring back the stored values, the tree's label and the unmodified state
    // together, as it returns to the point marked clean before the run.
    undo->trigger();
    EXPECT_EQ(PairsOf(*Doc().Script().Root().mChild), pairsBefore);
    EXPECT_EQ(View().RootItem()->child(0)->text(0), "old");
    EXPECT_FALSE(Doc().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Answers, DebuggerEditTest,
                         ::testing::Values(EditCase{"ok", true}, EditCase{"cancel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
