// Building small trees and checking their links.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/comment_cmd.h"
#include "model/base_cmd.h"
#include "model/tree_edit.h"
#include "model/tree_walk.h"

namespace tarn::model_test {

// A leaf whose label is `text`.
inline std::unique_ptr<CBaseCmd> Comment(const std::string& text) {
    auto cmd = std::make_unique<CCommentCmd>();
    cmd->mComment = text;
    return cmd;
}

// Links `cmd` in as the last child of `parent`; the tree takes it over.
template <typename Command>
Command* AppendChild(CBaseCmd& parent, std::unique_ptr<Command> cmd) {
    Command* node = cmd.release();
    CBaseCmd* last = parent.mChild;
    if (last == nullptr) {
        InsertFirstChild(parent, *node);
    } else {
        while (last->mNext != nullptr) last = last->mNext;
        InsertAfter(*last, *node);
    }
    return node;
}

// The labels below `node`, children in brackets: "A B[C D]".
inline std::string Shape(const CBaseCmd& node) {
    std::string out;
    for (const CBaseCmd* child = node.mChild; child != nullptr; child = child->mNext) {
        if (!out.empty()) out += ' ';
        out += child->GetLabel();
        if (child->mChild != nullptr) out += '[' + Shape(*child) + ']';
    }
    return out;
}

// The link rules of a tree below `root`: each next sibling points back, each
// first child names its parent and has no previous sibling, later siblings
// name no parent, only containers have children, and the root stands alone.
inline testing::AssertionResult WellFormed(const CBaseCmd& root) {
    if (root.mNext != nullptr || root.mPrev != nullptr || root.mParent != nullptr) {
        return testing::AssertionFailure() << "the root is linked to something";
    }
    testing::AssertionResult result = testing::AssertionSuccess();
    size_t index = 0;
    ForEachInTree(root, [&](const CBaseCmd& n, size_t depth) {
        const char* fault = nullptr;
        if (n.mNext != nullptr && n.mNext->mPrev != &n) {
            fault = "its next sibling's mPrev is wrong";
        } else if (n.mChild != nullptr && (n.mChild->mParent != &n || n.mChild->mPrev != nullptr)) {
            fault = "its first child's links are wrong";
        } else if (n.mPrev != nullptr && n.mParent != nullptr) {
            fault = "a later sibling has mParent";
        } else if (depth > 0 && n.mPrev == nullptr && n.mParent == nullptr) {
            fault = "neither mPrev nor mParent";
        } else if (n.mChild != nullptr && n.mIsContainer == 0) {
            fault = "a leaf has children";
        }
        if (fault != nullptr && result) {
            result = testing::AssertionFailure() << "node " << index << " (\"" << n.GetLabel()
                                                 << "\", depth " << depth << "): " << fault;
        }
        ++index;
    });
    return result;
}

}  // namespace tarn::model_test
