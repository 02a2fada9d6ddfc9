// The property dialogs as one table, for the checks every dialog must pass
// (dialog_keyboard_test, dialog_bytes_test, dialog_variable_rule_test,
// dialog_cancel_test). A row is a dialog opened on one state of what it
// edits; a dialog whose controls change with that state has a row per state.
// Each dialog's own test file adds its rows.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/dialogs/edit_dialogs.h"
#include "editor/dialogs/property_dlg.h"
#include "model/property.h"
#include "runtime/condition.h"

namespace tarn::editor {
class VariableCombo;
}  // namespace tarn::editor

namespace tarn::editor::test {

// What OK asks of the name in the dialog's variable box.
enum class NameRule {
    None,      // no box, or one whose name is not checked
    Required,  // a valid, non-empty name
    Optional,  // a valid name or none
};

struct DialogRow {
    const char* name;
    // What the dialog edits (a command, or a condition), its every text made
    // of bytes that are not UTF-8, everything else such that OK passes; null
    // for a dialog that edits no stored record.
    std::unique_ptr<PropertyRecord> (*make)();
    // The dialog on `subject` (made by `make`), not yet shown.
    std::unique_ptr<QDialog> (*open)(PropertyRecord* subject, const DialogContext& context);
    // Opens the dialog modally as the editor does: nonzero after OK.
    int32_t (*edit)(PropertyRecord& subject, const DialogContext& context);
    // The controls in the order they are shown, top to bottom and left to
    // right, OK and Cancel last.
    std::vector<QWidget*> (*controls)(QDialog& dialog);
    // The mnemonic letters that two of the dialog's texts share.
    const char* sharedLetters;
    NameRule nameRule;
    // The box whose name the rule checks; null with NameRule::None.
    VariableCombo* (*variable)(QDialog& dialog);
};

inline void PrintTo(const DialogRow& row, std::ostream* os) { *os << row.name; }

inline std::string RowName(const ::testing::TestParamInfo<DialogRow>& info) {
    return info.param.name;
}

// Adds `rows` to the table, at start-up: a file's `const bool` is set by it.
bool AddDialogRows(std::vector<DialogRow> rows);

const std::vector<DialogRow>& AllDialogs();
// The rows that edit a stored record.
std::vector<DialogRow> DialogsWithARecord();
// The rows whose variable box has a rule.
std::vector<DialogRow> DialogsWithANameRule();

// Every stored field of `record`, as a script file holds it.
std::string StoredBytes(PropertyRecord& record);
// The name and the bytes of every text of `record`, nested records included.
std::vector<std::pair<std::string, std::string>> Texts(PropertyRecord& record);

// ---- Generic parts of a row, by command and dialog class.

template <typename Command, typename Dialog>
std::unique_ptr<QDialog> Open(PropertyRecord* subject, const DialogContext& context) {
    return std::make_unique<Dialog>(static_cast<const Command&>(*subject), context);
}

// The dialog the editor opens on a command of the subject's type.
int32_t EditRegistered(PropertyRecord& subject, const DialogContext& context);

template <typename Dialog>
VariableCombo* VariableOf(QDialog& dialog) {
    return static_cast<Dialog&>(dialog).Variable();
}

// `controls`, then OK and Cancel.
std::vector<QWidget*> WithButtons(const PropertyDlg& dialog, std::vector<QWidget*> controls);

// A condition whose texts are not UTF-8.
CCondition LatinCondition(int32_t interp, int32_t op, const std::string& tag);

}  // namespace tarn::editor::test
