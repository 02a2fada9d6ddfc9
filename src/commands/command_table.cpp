/*
 * Looks up rows by code in table order, so the first of two equal codes wins.
 */
#include "commands/command_table.h"

namespace tarn {

const TableRow* FindRow(CommandTable table, int32_t code) {
    for (const TableRow& row : table) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

const TableRow& RowOrFirst(CommandTable table, int32_t code) {
    const TableRow* row = FindRow(table, code);
    // An empty table has no front, so callers must pass at least one row.
    return row != nullptr ? *row : table.front();
}

}  // namespace tarn
