// The script shapes the benchmark loads and saves.
#pragma once

#include <cstddef>
#include <memory>

#include "model/root_cmd.h"

namespace tarn::bench {

// `count` Comments, each with an 8-character text, as the root's children.
std::unique_ptr<CRootCmd> MakeCommentChain(size_t count);

// `depth` commands, each the only child of the one before: List Loops and
// Ifs by turns, the innermost a Comment.
std::unique_ptr<CRootCmd> MakeNestedScript(size_t depth);

struct TreeShape {
    size_t commands = 0;  // the root not counted
    size_t depth = 0;     // top-level commands are at depth 1
    bool operator==(const TreeShape&) const = default;
};
TreeShape ShapeOf(CRootCmd& root);

}  // namespace tarn::bench
