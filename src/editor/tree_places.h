// Where the keyboard's moves and the tree's drops put a command.
#pragma once

#include <optional>

#include "editor/edit_steps.h"

namespace tarn::editor {

enum class MoveDirection { Up, Down, Out, In };

// Up: before the previous sibling; Down: after the next one; Out: after the
// container; In: last inside the previous sibling, a container. None where
// the move cannot be made: for the root, at the first or last place, at the
// top level, without a container before it.
std::optional<TreePlace> MovePlace(const CBaseCmd& command, MoveDirection direction);

enum class DropSpot { Before, After, Into };

// Before or after `target`, or first inside it. None before or after the
// root, and into a command that holds none.
std::optional<TreePlace> DropPlace(CBaseCmd& target, DropSpot spot);

// Whether `command` put at `place` would stay where it is.
bool IsWhereItIs(const CBaseCmd& command, TreePlace place);

}  // namespace tarn::editor
