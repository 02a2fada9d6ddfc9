// A main window on a small script: Script { Lloop { a1 } b }.
#pragma once

#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>
#include <string>

#include "commands/comment_cmd.h"
#include "commands/list_loop_cmd.h"
#include "editor/main_frame.h"
#include "editor/message_boxes.h"
#include "editor/script_doc.h"
#include "editor/script_view.h"
#include "model/root_cmd.h"
#include "model/tree_edit.h"

namespace tarn::editor::test {

// The caller owns the result and releases it when inserting it into a tree.
inline std::unique_ptr<CBaseCmd> Comment(const std::string& text) {
    auto comment = std::make_unique<CCommentCmd>();
    comment->mComment = text;
    return comment;
}

// Comments by their text, other commands by their tag; children in braces.
inline std::string ModelOutline(const CBaseCmd& node) {
    // The fixture's script gives "Root{Lloop{a1} b}". The root appears under its tag here, whereas
    // Select calls it "Script".
    std::string out = node.Tag() == "Comment" ? node.GetLabel() : std::string(node.Tag());
    if (node.mChild != nullptr) {
        out += "{";
        // Children form a linked list through mNext. Each one after the first gets a space in
        // front.
        for (const CBaseCmd* child = node.mChild; child != nullptr; child = child->mNext) {
            out += (child == node.mChild ? "" : " ") + ModelOutline(*child);
        }
        out += "}";
    }
    return out;
}

// The same from the tree's items, checking that each item points to its
// command and that every container item is expanded.
inline std::string ItemOutline(const QTreeWidgetItem* item) {
    const CBaseCmd* command = CScriptView::CommandOf(item);
    std::string out =
        command->Tag() == "Comment" ? item->text(0).toStdString() : std::string(command->Tag());
    // Checks every item, also those written by their tag, so a stale label is caught even where
    // the outline would not show it.
    EXPECT_EQ(item->text(0).toStdString(), command->GetLabel());
    if (item->childCount() > 0) {
        // Leaves are not checked, as expansion means nothing without children.
        EXPECT_TRUE(item->isExpanded()) << out;
        out += "{";
        for (int i = 0; i < item->childCount(); ++i) {
            out += (i == 0 ? "" : " ") + ItemOutline(item->child(i));
        }
        out += "}";
    }
    return out;
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue and the record of shown boxes are shared by all tests in the process, so each
        // test starts by emptying them.
        MessageBoxes::ClearQueue();
        MessageBoxes::ClearShown();
        frame = std::make_unique<CMainFrame>();
        CRootCmd& root = frame->Doc().Script().Root();
        auto loop = std::make_unique<CListLoopCmd>();
        InsertFirstChild(*loop, *Comment("a1").release());
        // Released early because the pointer is needed twice, to insert the loop and then as the
        // anchor for b.
        CBaseCmd* loopNode = loop.release();
        InsertFirstChild(root, *loopNode);
        InsertAfter(*loopNode, *Comment("b").release());
        // The view does not see direct edits of the model, so it is filled once the script is
        // complete.
        View().Refill();
    }
    void TearDown() override {
        // Drops answers the test did not use, so that they cannot answer a box of a later test.
        MessageBoxes::ClearQueue();
        frame.reset();
    }

    CScriptView& View() { return frame->View(); }
    CScriptDoc& Doc() { return frame->Doc(); }
    // Builds the outline from the model and from the tree items and expects them to agree, so each
    // call also checks that the view is in step.
    std::string Outline() {
        const std::string model = ModelOutline(Doc().Script().Root());
        EXPECT_EQ(model, ItemOutline(View().RootItem()));
        return model;
    }
    // Selects the item whose outline name is `name` ("Script", "Lloop", "a1", "b").
    void Select(const std::string& name) {
        // Visits the items in tree order and takes the first match, so a name used twice selects
        // the upper one.
        for (QTreeWidgetItemIterator it(&View()); *it != nullptr; ++it) {
            const CBaseCmd* command = CScriptView::CommandOf(*it);
            const std::string itemName = command->Tag() == "Comment" ? command->GetLabel()
                                         : command->Tag() == "Root"  ? "Script"
                                                                     : std::string(command->Tag());
            if (itemName == name) {
                View().setCurrentItem(*it);
                return;
            }
        }
        // FAIL returns from the function, which is why Select is void. The calling test itself
        // goes on.
        FAIL() << "no item " << name;
    }

    std::unique_ptr<CMainFrame> frame;
};

}  // namespace tarn::editor::test
