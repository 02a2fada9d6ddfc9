// The editor's dialogs against the command-type table: a type whose
// EditProperties asks for a dialog has one, and the dialog suites check it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/command_types.h"
#include "dialog_table.h"
#include "editor/dialogs/edit_dialogs.h"
#include "model/base_cmd.h"
#include "model/command_editor.h"

namespace tarn::editor::test {
namespace {

// The tags of the commands whose EditProperties reached it.
class RecordingEditor : public CommandEditor {
  public:
    int32_t Edit(CBaseCmd& cmd) override {
        tags.emplace(cmd.Tag());
        return 0;
    }

    std::set<std::string> tags;
};

std::set<std::string> RegisteredTags() {
    std::set<std::string> tags;
    for (const CommandDialog& dialog : CommandDialogTable()) tags.emplace(dialog.tag);
    return tags;
}

TEST(CommandDialogs, EveryTypeThatAsksForADialogHasOneAndNoOtherDoes) {
    RecordingEditor editor;
    CommandEditor::Install(&editor);
    for (const CommandType& type : CommandTypes()) type.make()->EditProperties();
    CommandEditor::Install(nullptr);

    ASSERT_FALSE(editor.tags.empty());
    EXPECT_EQ(RegisteredTags(), editor.tags);
    EXPECT_EQ(RegisteredTags().size(), CommandDialogTable().size()) << "a tag has two dialogs";
}

TEST(CommandDialogs, AreFoundByTheirTag) {
    for (const CommandDialog& dialog : CommandDialogTable()) {
        EXPECT_EQ(FindCommandDialog(dialog.tag), &dialog) << dialog.tag;
    }
    EXPECT_EQ(FindCommandDialog("Base"), nullptr);
    EXPECT_EQ(FindCommandDialog("alert"), nullptr);
}

// The script's properties sheet is no PropertyDlg; properties_sheet_test
// checks it.
const std::set<std::string> kCheckedOutsideTheSuites = {"Root"};

TEST(CommandDialogs, EachIsInTheTableOfTheDialogSuites) {
    std::set<std::string> inSuites;
    for (const DialogRow& row : DialogsWithARecord()) {
        const std::unique_ptr<PropertyRecord> subject = row.make();
        if (const auto* cmd = dynamic_cast<const CBaseCmd*>(subject.get())) {
            inSuites.emplace(cmd->Tag());
        }
    }
    for (const std::string& tag : RegisteredTags()) {
        if (kCheckedOutsideTheSuites.contains(tag)) continue;
        EXPECT_TRUE(inSuites.contains(tag)) << "no row in dialog_table.cpp for " << tag;
    }
}

}  // namespace
}  // namespace tarn::editor::test
