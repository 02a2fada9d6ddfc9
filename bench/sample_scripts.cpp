/*
 * Builds command trees of a chosen size or depth and measures them. Each builder keeps a pointer
 * to the command it added last and puts the next one after it or inside it, giving a flat list or
 * a single nested line. A count or depth of zero gives a bare root.
 */
#include "sample_scripts.h"

#include <algorithm>
#include <cstdio>

#include "commands/comment_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "model/tree_edit.h"
#include "model/tree_walk.h"

namespace tarn::bench {

std::unique_ptr<CRootCmd> MakeCommentChain(size_t count) {
    auto root = std::make_unique<CRootCmd>();
    CBaseCmd* last = nullptr;
    for (size_t i = 0; i < count; ++i) {
        auto* comment = new CCommentCmd;
        char text[16];
        // The remainder keeps the number within eight digits, so the texts are equally long and
        // fit the buffer: 42 gives "00000042".
        std::snprintf(text, sizeof text, "%08zu", i % 100000000);
        comment->mComment = text;
        if (last == nullptr) {
            InsertFirstChild(*root, *comment);
        } else {
            InsertAfter(*last, *comment);
        }
        last = comment;
    }
    return root;
}

std::unique_ptr<CRootCmd> MakeNestedScript(size_t depth) {
    auto root = std::make_unique<CRootCmd>();
    CBaseCmd* parent = root.get();
    for (size_t level = 1; level <= depth; ++level) {
        CBaseCmd* command = nullptr;
        // The last level is tested first, so a depth of 3 gives a list loop, an If and the
        // comment.
        if (level == depth) {
            auto* comment = new CCommentCmd;
            comment->mComment = "innermost";
            command = comment;
        } else if (level % 2 == 1) {
            command = new CListLoopCmd;
        } else {
            command = new CIfCmd;
        }
        InsertFirstChild(*parent, *command);
        parent = command;
    }
    return root;
}

TreeShape ShapeOf(CRootCmd& root) {
    TreeShape shape;
    ForEachInTree<CBaseCmd>(root, [&shape](CBaseCmd&, size_t depth) {
        if (depth == 0) return;
        ++shape.commands;
        shape.depth = std::max(shape.depth, depth);
    });
    return shape;
}

}  // namespace tarn::bench
