// The one table of command types. The factory, the editor's New commands,
// menus, toolbars and tree pictures, the fuzz seeds and the tests that cover
// every type all read it, so a new type is one row here (and its class and
// dialog).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tarn {

class CBaseCmd;
struct CommandChecks;

// The editor's groups of New commands: each has a submenu of the Insert menu
// and a toolbar.
enum class NewCommandGroup : uint8_t { None, Commands, SysAdmin };

// A button's place on its group's toolbar: the buttons stand in (section,
// order) order, with a separator between two sections.
struct ToolbarPlace {
    uint8_t section = 0;
    uint8_t order = 0;
};

// How the editor offers a type; id 0 for the types that are only read.
struct NewCommand {
    int id = 0;  // the command id of its menu items and button
    const char* menuText = nullptr;
    const char* prompt = nullptr;  // status-bar prompt
    const char* toolTip = nullptr;
    NewCommandGroup group = NewCommandGroup::None;
    bool inContextMenu = false;  // also in the tree view's context menu
    ToolbarPlace button;
};

struct CommandType {
    std::string_view tag;                 // written before the command's record
    std::unique_ptr<CBaseCmd> (*make)();  // a new command with its defaults
    int32_t picture;                      // the tree picture: the made command's mImage
    const char* icon;                     // that picture's name in the editor's resources
    // What the checks without running know of it; kNoChecks for a type
    // without fields to check, texts it expands or variables it sets.
    const CommandChecks* checks;
    NewCommand newCommand;

    // A New command inserts it: every type but the root and the bare base,
    // which the factory reads but nothing writes below a root.
    bool Insertable() const { return newCommand.id != 0; }
};

// Every type; the insertable ones in the order of their group's submenu
// (the context menu takes its part in the same order).
std::span<const CommandType> CommandTypes();

// The row of `tag` (exact, case-sensitive), or null. Loading makes one
// command per record, so this is one step, not a search.
const CommandType* FindCommandType(std::string_view tag);

}  // namespace tarn
