/*
 * Turns a keyboard move or a drop into a TreePlace: the parent, and the sibling to go after, null
 * for the first place. Nothing is relinked here; the functions only read the tree's links.
 */
#include "editor/tree_places.h"

#include "model/base_cmd.h"

namespace tarn::editor {

std::optional<TreePlace> MovePlace(const CBaseCmd& command, MoveDirection direction) {
    CBaseCmd* parent = ParentOf(command);
    if (parent == nullptr) return std::nullopt;
    switch (direction) {
        case MoveDirection::Up:
            if (command.mPrev == nullptr) return std::nullopt;
            // Among A, B, C, moving C up gives A as the sibling before it; moving B up gives null,
            // the first place.
            return TreePlace{parent, command.mPrev->mPrev};
        case MoveDirection::Down:
            if (command.mNext == nullptr) return std::nullopt;
            return TreePlace{parent, command.mNext};
        case MoveDirection::Out: {
            CBaseCmd* outer = ParentOf(*parent);
            // The parent is the root, which can have no sibling.
            if (outer == nullptr) return std::nullopt;
            return TreePlace{outer, parent};
        }
        case MoveDirection::In: {
            CBaseCmd* container = command.mPrev;
            if (container == nullptr || container->mIsContainer == 0) return std::nullopt;
            CBaseCmd* last = container->mChild;
            while (last != nullptr && last->mNext != nullptr) last = last->mNext;
            // An empty container leaves last null, so the command becomes its first child.
            return TreePlace{container, last};
        }
    }
    return std::nullopt;
}

std::optional<TreePlace> DropPlace(CBaseCmd& target, DropSpot spot) {
    CBaseCmd* parent = ParentOf(target);
    switch (spot) {
        case DropSpot::Before:
            if (parent == nullptr) return std::nullopt;
            return TreePlace{parent, target.mPrev};
        case DropSpot::After:
            if (parent == nullptr) return std::nullopt;
            return TreePlace{parent, &target};
        case DropSpot::Into:
            if (target.mIsContainer == 0) return std::nullopt;
            return TreePlace{&target, nullptr};
    }
    return std::nullopt;
}

bool IsWhereItIs(const CBaseCmd& command, TreePlace place) {
    // Going after itself or after its present predecessor changes nothing; a sibling already
    // implies the parent, which is compared only for first places.
    if (place.prev != nullptr) return place.prev == &command || place.prev == command.mPrev;
    return command.mPrev == nullptr && command.mParent == place.parent;
}

}  // namespace tarn::editor
