/*
 * Fills a combo box from a command table and turns the selection back into a table row. List
 * entries and rows share their index.
 */
#include "editor/dialogs/table_combo.h"

#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

namespace tarn::editor {

TableCombo::TableCombo(QWidget* parent) : QComboBox(parent) {}

void TableCombo::Fill(CommandTable table, int32_t code) {
    const QSignalBlocker blocker(this);
    mTable = table;
    clear();
    for (const TableRow& row : table) addItem(tr(row.name));
    // RowOrFirst returns a reference into the table, so its distance from the start is the list
    // index: the third row gives 2.
    setCurrentIndex(static_cast<int>(&RowOrFirst(table, code) - table.data()));
}

const TableRow& TableCombo::SelectedRow() const {
    // Needs a selected entry, so Fill must have run with a table that has rows; an index of -1
    // would become a huge subscript.
    return mTable[static_cast<size_t>(currentIndex())];
}

void FitRowTexts(QLabel& label, std::initializer_list<CommandTable> tables,
                 const char* TableRow::*text) {
    int widest = 0;
    for (CommandTable table : tables) {
        for (const TableRow& row : table) {
            widest =
                std::max(widest, label.fontMetrics().horizontalAdvance(TableCombo::tr(row.*text)));
        }
    }
    label.setMinimumWidth(widest);
}

}  // namespace tarn::editor
