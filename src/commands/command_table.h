// The constant tables of actions and information kinds that the dialogs
// offer and the labels name.
#pragma once

#include <cstdint>
#include <span>

namespace tarn {

struct TableRow {
    int32_t code;
    const char* name;
    const char* description;
    const char* resultType;  // information tables only
    int32_t usage;           // bits the dialogs read: which controls a row uses
};

using CommandTable = std::span<const TableRow>;

// The row whose code is `code`, or null.
const TableRow* FindRow(CommandTable table, int32_t code);
// The row whose code is `code`, or the table's first row.
const TableRow& RowOrFirst(CommandTable table, int32_t code);

}  // namespace tarn
