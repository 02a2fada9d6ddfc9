/*
 * Turns the table of command types into id lists for menus and toolbars. One filter picks the
 * entries; menus keep the table's order, while toolbars are sorted and split into sections.
 */
#include "editor/new_command_lists.h"

#include <algorithm>
#include <utility>

namespace tarn::editor {

namespace {

// The pointers lead into the table's own entries, which must outlive the result.
template <typename Keep>
std::vector<const NewCommand*> NewCommandsWhere(Keep keep) {
    std::vector<const NewCommand*> commands;
    for (const CommandType& type : CommandTypes()) {
        if (type.Insertable() && keep(type.newCommand)) commands.push_back(&type.newCommand);
    }
    return commands;
}

std::vector<int> IdsOf(const std::vector<const NewCommand*>& commands) {
    std::vector<int> ids;
    for (const NewCommand* command : commands) ids.push_back(command->id);
    return ids;
}

}  // namespace

std::vector<int> NewCommandMenu(NewCommandGroup group) {
    return IdsOf(NewCommandsWhere([group](const NewCommand& c) { return c.group == group; }));
}

std::vector<int> ContextNewCommandMenu() {
    return IdsOf(NewCommandsWhere([](const NewCommand& c) { return c.inContextMenu; }));
}

std::vector<int> NewCommandButtons(NewCommandGroup group) {
    std::vector<const NewCommand*> buttons =
        NewCommandsWhere([group](const NewCommand& c) { return c.group == group; });
    // Section decides first, then order within it; entries equal in both may come out either way
    // round.
    std::ranges::sort(buttons, {}, [](const NewCommand* c) {
        return std::pair(c->button.section, c->button.order);
    });
    std::vector<int> ids;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Sections 1, 1, 2 give id, id, 0, id, so no separator leads or trails.
        if (i > 0 && buttons[i]->button.section != buttons[i - 1]->button.section) {
            ids.push_back(kSeparator);
        }
        ids.push_back(buttons[i]->id);
    }
    return ids;
}

}  // namespace tarn::editor
