/*
 * Gathers the dialog rows that test files add during start-up into one shared list and hands it to
 * the parameterised suites, whole or filtered. The remaining helpers open the dialog for a command
 * and turn a record into bytes or texts, so that a test can compare its state before and after.
 */
#include "dialog_table.h"

#include <algorithm>
#include <iterator>

#include "dialog_harness.h"
#include "model/archive.h"
#include "model/base_cmd.h"

namespace tarn::editor::test {
namespace {

// A static inside the function is built on the first call, so rows can be added whichever file's
// initialiser runs first.
std::vector<DialogRow>& Rows() {
    static std::vector<DialogRow> rows;
    return rows;
}

// Nested records are visited with the same collector, so their texts join one flat list in
// visiting order; numbers are skipped.
class TextCollector : public PropertyVisitor {
  public:
    void Word(const char*, int32_t&) override {}
    void Text(const char* name, std::string& value) override { texts.emplace_back(name, value); }
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

    std::vector<std::pair<std::string, std::string>> texts;
};

}  // namespace

bool AddDialogRows(std::vector<DialogRow> rows) {
    std::move(rows.begin(), rows.end(), std::back_inserter(Rows()));
    return true;
}

const std::vector<DialogRow>& AllDialogs() { return Rows(); }

std::vector<DialogRow> DialogsWithARecord() {
    std::vector<DialogRow> rows;
    for (const DialogRow& row : Rows()) {
        if (row.make != nullptr) rows.push_back(row);
    }
    return rows;
}

std::vector<DialogRow> DialogsWithANameRule() {
    std::vector<DialogRow> rows;
    for (const DialogRow& row : Rows()) {
        if (row.nameRule != NameRule::None) rows.push_back(row);
    }
    return rows;
}

// The cast is unchecked, so `subject` must be a command, not a condition. Without a dialog it
// returns 0, the result of a cancelled dialog, and the recorded failure tells the two apart.
int32_t EditRegistered(PropertyRecord& subject, const DialogContext& context) {
    auto& cmd = static_cast<CBaseCmd&>(subject);
    const CommandDialog* dialog = FindCommandDialog(cmd.Tag());
    if (dialog == nullptr) {
        ADD_FAILURE() << "the editor has no dialog for " << cmd.Tag();
        return 0;
    }
    return dialog->edit(cmd, context);
}

std::vector<QWidget*> WithButtons(const PropertyDlg& dialog, std::vector<QWidget*> controls) {
    controls.push_back(dialog.OkButton());
    controls.push_back(dialog.CancelButton());
    return controls;
}

// The second text ends in "2", so the two expressions differ and a swap shows.
CCondition LatinCondition(int32_t interp, int32_t op, const std::string& tag) {
    return MakeCondition(interp, op, kLatin + tag, kLatin + tag + "2");
}

std::string StoredBytes(PropertyRecord& record) {
    Archive archive;
    StorePairList(record, archive);
    return archive.Bytes();
}

std::vector<std::pair<std::string, std::string>> Texts(PropertyRecord& record) {
    TextCollector collector;
    record.VisitProperties(collector);
    return collector.texts;
}

}  // namespace tarn::editor::test
