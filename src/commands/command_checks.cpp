/*
 * Defines the empty check set and the action test, where one bit shared with the row's usage is
 * enough.
 */
#include "commands/command_checks.h"

#include "commands/command_table.h"

namespace tarn {

const CommandChecks kNoChecks{};

namespace checks {

bool ActionUses(std::span<const TableRow> table, int32_t action, int32_t usage) {
    const TableRow* row = FindRow(table, action);
    return row == nullptr || (row->usage & usage) != 0;
}

}  // namespace checks

}  // namespace tarn
