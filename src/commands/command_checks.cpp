#include "commands/command_checks.h"

#include "commands/command_table.h"
#include "commands/command_types.h"
#include "model/base_cmd.h"

namespace tarn {

const CommandChecks kNoChecks{};

// Found through the table of command types in one step: a check asks for it
// once per command.
const CommandChecks* ChecksOf(const CBaseCmd& command) {
    const CommandType* type = FindCommandType(command.Tag());
    return type == nullptr ? nullptr : type->checks;
}

namespace checks {

bool ActionUses(std::span<const TableRow> table, int32_t action, int32_t usage) {
    const TableRow* row = FindRow(table, action);
    return row == nullptr || (row->usage & usage) != 0;
}

}  // namespace checks

}  // namespace tarn
