/*
 * Keeps the fixed table of New commands and hands it out as a read-only view. The table lasts as
 * long as the program, so callers may keep the span and the text pointers.
 */
#include "editor/new_command_table.h"

#include <array>

namespace tarn::editor {

namespace {
// The size must follow the rows: a seventeenth row won't compile under 16, while a missing one
// leaves an entry with id 0 and null texts. Rows follow neither id nor image, so search instead of
// indexing: Assign is the second row but has image 5.
constexpr std::array<NewCommandInfo, 16> kNewCommands{{
    {32774, "Alert", "&Alert", "New Alert command", "New Alert", 1},
    {32791, "Assign", "A&ssign", "New Assign Command", "New Assign", 5},
    {32802, "Comment", "&Comment", "New Comment Command", "New Comment", 13},
    {32796, "Exit", "E&xit", "New Exit Command", "New Exit", 9},
    {32788, "File", "&File Action", "New File Action Command", "New File Action", 3},
    {32797, "Finfo", "File I&nfo", "New File Information Command", "New File Info", 10},
    {32790, "Floop", "F&orall Files", "New File Loop Command", "New File Loop", 4},
    {32793, "Lloop", "For &List", "New List Loop Command", "New List Loop", 6},
    {32794, "If", "&If", "New If Command", "New If", 8},
    {32795, "Run", "&Run", "New Run Command", "New Run", 7},
    {32800, "While", "&While", "New While Loop Command", "New While Loop", 12},
    {32782, "Write", "&Write to File", "New Write to File Command", "New Write", 2},
    {32804, "RegAccess", "Registry &Access", "New Registry Access command", "New Registry Access",
     14},
    {32807, "RegLoop", "Registry &Loop", "New Registry Loop command", "New Registry Loop", 15},
    {32799, "Sysinfo", "S&ystem Info", "New System Information Command", "New System Info", 11},
    {32811, "Execute", "&Execute script", "New Execute Scriptcommand ", "New Execute", 16},
}};
}  // namespace

std::span<const NewCommandInfo> NewCommands() { return kNewCommands; }

}  // namespace tarn::editor
