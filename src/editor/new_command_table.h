// The New commands of the editor: one row per command class that the user
// can insert, with the texts of its menu item, status-bar prompt and tool tip.
#pragma once

#include <span>
#include <string_view>

namespace tarn::editor {

struct NewCommandInfo {
    int id;                // the command id of the menus and toolbars
    std::string_view tag;  // the type tag CreateCommand makes it from
    const char* menuText;  // "&Alert"
    const char* prompt;    // status-bar prompt
    const char* toolTip;
    int image;  // the tree picture of the class
};

std::span<const NewCommandInfo> NewCommands();

}  // namespace tarn::editor
