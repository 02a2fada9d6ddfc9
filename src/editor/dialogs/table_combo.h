// TableCombo: the drop-down list of an action or information table, the
// rows' names in table order.
#pragma once

#include <QComboBox>
#include <initializer_list>

#include "commands/command_table.h"

class QLabel;

namespace tarn::editor {

class TableCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit TableCombo(QWidget* parent);

    // Lists `table` and selects the row whose code is `code`, the first row
    // when none is. Emits no signal: the caller updates what the row
    // decides.
    void Fill(CommandTable table, int32_t code);
    const TableRow& SelectedRow() const;

  private:
    CommandTable mTable;
};

// Makes `label`, which shows the member `text` of the selected row, wide
// enough for that text of every row of `tables`, so that choosing a row
// never resizes the dialog.
void FitRowTexts(QLabel& label, std::initializer_list<CommandTable> tables,
                 const char* TableRow::*text);

}  // namespace tarn::editor
