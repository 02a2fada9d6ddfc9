// Visiting every node of a tree in display order, without recursion.
#pragma once

#include <cstddef>
#include <vector>

#include "model/base_cmd.h"

namespace tarn {

// Calls visit(node, depth) for `top` (depth 0) and every node below it, each
// node before its children and its children before its next sibling.
// `top`'s own siblings are not visited.
template <typename Node, typename Visit>
void ForEachInTree(Node& top, Visit&& visit) {
    struct Item {
        Node* node;
        size_t depth;
    };
    std::vector<Item> pending{{&top, 0}};
    while (!pending.empty()) {
        const Item item = pending.back();
        pending.pop_back();
        visit(*item.node, item.depth);
        if (item.depth > 0 && item.node->mNext != nullptr) {
            pending.push_back({item.node->mNext, item.depth});
        }
        if (item.node->mChild != nullptr) pending.push_back({item.node->mChild, item.depth + 1});
    }
}

// Every node from `top` down in display order: entry i is the command that
// tarn-cli show lists i-th, `top` being 0. Breakpoints name commands by it.
template <class Node>
std::vector<Node*> CommandsInOrder(Node& top) {
    std::vector<Node*> nodes;
    ForEachInTree(top, [&nodes](Node& node, size_t) { nodes.push_back(&node); });
    return nodes;
}

}  // namespace tarn
