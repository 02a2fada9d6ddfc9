// The debugger and the tree: each stop selects its command in the disabled
// tree, opened and scrolled into sight; F9 in the debugger toggles the
// stop's breakpoint; after Edit... the debugger shows the new label.
#include <QAction>
#include <QTest>

#include "debugger_fixture.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"

namespace tarn::editor::test {
namespace {

class DebuggerInTreeTest : public DebuggerTest {
  protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        // One round of the loop, so that a1 runs.
        auto* loop = static_cast<CListLoopCmd*>(Doc().Script().Root().mChild);
        loop->mVariable = "v";
        loop->mList = "x";
    }
};

TEST_F(DebuggerInTreeTest, EachStopSelectsItsCommandOpenedIntoSight) {
    Select("a1");
    frame->Action(ID_VIEW_COLLAPSE_ALL)->trigger();
    std::vector<std::string> selected;
    bool loopOpenAtA1 = false;
    bool editorDisabled = true;
    Debug([&](CDebugDlg& debugger, const QString& label) {
        const CBaseCmd* command = View().SelectedCommand();
        selected.push_back(command == nullptr ? "none" : ModelOutline(*command));
        if (label == "a1") loopOpenAtA1 = View().RootItem()->child(0)->isExpanded();
        editorDisabled = editorDisabled && !frame->isEnabled();
        debugger.Button(REQUEST_STEP)->click();
    });
    EXPECT_EQ(selected, (std::vector<std::string>{"Root{Lloop{a1} b}", "Lloop{a1}", "a1", "b"}));
    EXPECT_TRUE(loopOpenAtA1);
    EXPECT_TRUE(editorDisabled);
}

TEST_F(DebuggerInTreeTest, F9TogglesTheBreakpointOfTheStop) {
    bool toggled = false;
    Debug([&](CDebugDlg& debugger, const QString& label) {
        if (label == "a1" && !toggled) {
            EXPECT_TRUE(debugger.BreakpointButton()->isEnabled());
            QTest::keyClick(&debugger, Qt::Key_F9);
            QTest::keyClick(&debugger, Qt::Key_F9);
            toggled = true;
            QTest::keyClick(&debugger, Qt::Key_F9);
        }
        debugger.Button(REQUEST_STEP)->click();
    });
    ASSERT_TRUE(toggled);
    const CBaseCmd* a1 = Doc().Script().Root().mChild->mChild;
    EXPECT_TRUE(a1->mBreakpoint);
    EXPECT_FALSE(Doc().Script().Root().mChild->mBreakpoint);
    // The tree shows the mark.
    Select("a1");
    EXPECT_EQ(View().SelectedItem()->icon(0).cacheKey(), View().PictureOf(*a1).cacheKey());
}

TEST_F(DebuggerInTreeTest, AfterEditTheStopShowsTheNewLabel) {
    QString shownAfterEdit;
    bool edited = false;
    Debug(
        [&](CDebugDlg& debugger, const QString& label) {
            if (label == "b" && !edited) {
                debugger.Button(REQUEST_EDIT)->click();
                return;
            }
            // The edit is done once its undo step is there.
            if (edited && Doc().UndoStack().count() == 0) return;
            if (edited && shownAfterEdit.isEmpty()) shownAfterEdit = label;
            debugger.Button(REQUEST_STEP)->click();
        },
        [&](QWidget& modal) {
            if (auto* dialog = qobject_cast<CCommentDlg*>(&modal)) {
                dialog->Comment()->setText(QStringLiteral("b2"));
                dialog->OkButton()->click();
                edited = true;
            }
        });
    ASSERT_TRUE(edited);
    EXPECT_EQ(shownAfterEdit, "b2");
}

}  // namespace
}  // namespace tarn::editor::test
