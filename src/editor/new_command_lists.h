// Where the New commands stand in the menus and on the toolbars, as the
// table of command types says: lists of command ids, 0 for a separator.
#pragma once

#include <vector>

#include "commands/command_types.h"

namespace tarn::editor {

constexpr int kSeparator = 0;

// The group's Insert submenu.
std::vector<int> NewCommandMenu(NewCommandGroup group);
// The New Command submenu of the tree view's context menu.
std::vector<int> ContextNewCommandMenu();
// The group's toolbar, a separator between two sections.
std::vector<int> NewCommandButtons(NewCommandGroup group);

}  // namespace tarn::editor
