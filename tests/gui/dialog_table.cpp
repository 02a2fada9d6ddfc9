#include "dialog_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/while_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/condition_dlg.h"
#include "editor/dialogs/condition_test_dlg.h"
#include "editor/dialogs/execute_dlg.h"
#include "editor/dialogs/exit_dlg.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/insert_variable_dlg.h"
#include "editor/dialogs/list_loop_dlg.h"
#include "editor/dialogs/reg_access_dlg.h"
#include "editor/dialogs/reg_loop_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/sys_info_dlg.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"
#include "model/archive.h"

namespace tarn::editor::test {
namespace {

using FA = CFileActionDlg;

// ---- Generic parts of a row, by command and dialog class.

template <typename Command, typename Dialog>
std::unique_ptr<QDialog> Open(PropertyRecord* subject, const DialogContext& context) {
    return std::make_unique<Dialog>(static_cast<const Command&>(*subject), context);
}

template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(PropertyRecord& subject, const DialogContext& context) {
    return Edit(static_cast<Command&>(subject), context);
}

template <typename Dialog>
VariableCombo* VariableOf(QDialog& dialog) {
    return static_cast<Dialog&>(dialog).Variable();
}

// `controls`, then OK and Cancel.
std::vector<QWidget*> WithButtons(const PropertyDlg& dialog, std::vector<QWidget*> controls) {
    controls.push_back(dialog.OkButton());
    controls.push_back(dialog.CancelButton());
    return controls;
}

CCondition LatinCondition(int32_t interp, int32_t op, const std::string& tag) {
    return MakeCondition(interp, op, kLatin + tag, kLatin + tag + "2");
}

// ---- The subjects: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> Alert() {
    auto cmd = std::make_unique<CAlertCmd>();
    cmd->mTitle = kLatin;
    cmd->mMessage = kLatin + "m";
    cmd->mVariable = kLatin + "v";
    return cmd;
}

std::unique_ptr<PropertyRecord> Write() {
    auto cmd = std::make_unique<CWriteCmd>();
    cmd->mFile = kLatin;
    cmd->mMessage = kLatinLines;
    // The second of the two choices, where Tab must enter the group.
    cmd->mAppend = 1;
    return cmd;
}

std::unique_ptr<PropertyRecord> Assign() {
    auto cmd = std::make_unique<CAssignCmd>();
    cmd->mVariable = kLatin;
    cmd->mValue = kLatin + "v";
    return cmd;
}

std::unique_ptr<PropertyRecord> ListLoop() {
    auto cmd = std::make_unique<CListLoopCmd>();
    cmd->mVariable = kLatin;
    cmd->mList = kLatinLines;
    return cmd;
}

std::unique_ptr<PropertyRecord> Comment() {
    auto cmd = std::make_unique<CCommentCmd>();
    cmd->mComment = kLatin;
    return cmd;
}

std::unique_ptr<PropertyRecord> Exit() { return std::make_unique<CExitCmd>(); }

template <typename Command>
std::unique_ptr<PropertyRecord> ConditionTest() {
    auto cmd = std::make_unique<Command>();
    cmd->mConditions[0] = LatinCondition(INTERP_STRING, 1, "a");
    cmd->mConditions[1] = LatinCondition(INTERP_INTEGER, 2, "b");
    cmd->mConditions[2] = LatinCondition(INTERP_LOGICAL, 0, "c");
    cmd->mConditions[3] = LatinCondition(INTERP_STRING, 0, "d");
    cmd->mNot = {1, 0, 0, 1};
    cmd->mAndOr = 1;
    return cmd;
}

std::unique_ptr<PropertyRecord> SetCondition() {
    return std::make_unique<CCondition>(LatinCondition(INTERP_STRING, 1, ""));
}

std::unique_ptr<PropertyRecord> Run() {
    auto cmd = std::make_unique<CRunCmd>();
    cmd->mCommand = kLatin;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

std::unique_ptr<PropertyRecord> Execute() {
    auto cmd = std::make_unique<CExecuteCmd>();
    cmd->mCommand = kLatinLines;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

// Get value: the name and both variables enabled.
std::unique_ptr<PropertyRecord> RegAccess() {
    auto cmd = std::make_unique<CRegAccessCmd>();
    cmd->mMode = 1;
    cmd->mAction = CRegAccessCmd::ACTION_GET;
    cmd->mItem = kLatin;
    cmd->mValueName = kLatin + "n";
    cmd->mValue = kLatin + "v";
    cmd->mValueVar = kLatin + "1";
    cmd->mTypeVar = kLatin + "2";
    return cmd;
}

std::unique_ptr<PropertyRecord> RegLoop() {
    auto cmd = std::make_unique<CRegLoopCmd>();
    cmd->mKey = kLatin;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

template <int32_t Mode>
std::unique_ptr<PropertyRecord> FileLoop() {
    auto cmd = std::make_unique<CFileLoopCmd>();
    cmd->mMode = Mode;
    cmd->mFolder = kLatin + "f";
    cmd->mFileSpec = kLatin + "s";
    cmd->mVariable = kLatin;
    return cmd;
}

// Set Attributes on files: the destination disabled, the attributes enabled.
std::unique_ptr<PropertyRecord> FileAction() {
    auto cmd = std::make_unique<CFileActionCmd>();
    cmd->mMode = 0;
    cmd->mAction = CFileActionCmd::ACTION_SET_ATTRIBUTES;
    cmd->mSource = kLatin + "s";
    cmd->mDest = kLatin + "d";
    return cmd;
}

// A time: the date/time choice enabled.
std::unique_ptr<PropertyRecord> FileInfo() {
    auto cmd = std::make_unique<CFileInfoCmd>();
    cmd->mMode = 0;
    cmd->mInfoType = CFileInfoCmd::INFO_ACCESS_TIME;
    cmd->mFile = kLatin + "f";
    cmd->mVariable = kLatin;
    return cmd;
}

std::unique_ptr<PropertyRecord> SysInfo() {
    auto cmd = std::make_unique<CSysInfoCmd>();
    cmd->mVariable = kLatin;
    return cmd;
}

std::vector<QWidget*> FileLoopControls(QDialog& dialog) {
    auto& d = static_cast<CFileLoopDlg&>(dialog);
    return WithButtons(
        d, {d.Tabs(), d.Folder(), d.BrowseFolder(), d.SubFolders(), d.FileSpec(), d.Variable()});
}

std::vector<QWidget*> ConditionTestControls(QDialog& dialog) {
    auto& d = static_cast<ConditionTestDlg&>(dialog);
    std::vector<QWidget*> controls{d.AllButton(), d.AnyButton()};
    for (size_t i = 0; i < ConditionTestDlg::kCount; ++i) {
        controls.push_back(d.NotBox(i));
        controls.push_back(d.ChangeButton(i));
    }
    return WithButtons(d, controls);
}

// ---- The rows.

const std::vector<DialogRow> kRows = {
    {"alert", Alert, Open<CAlertCmd, CAlertDlg>, EditAs<CAlertCmd, EditAlert>,
     [](QDialog& d) {
         auto& x = static_cast<CAlertDlg&>(d);
         return WithButtons(x, {x.Title(), x.Message(), x.IconList(), x.ButtonList(), x.Variable(),
                                x.AutoCancel()});
     },
     "", NameRule::Optional, VariableOf<CAlertDlg>},
    {"write", Write, Open<CWriteCmd, CWriteDlg>, EditAs<CWriteCmd, EditWrite>,
     [](QDialog& d) {
         auto& x = static_cast<CWriteDlg&>(d);
         return WithButtons(x, {x.File(), x.BrowseButton(), x.CreateButton(), x.AppendButton(),
                                x.Message(), x.Newline()});
     },
     "", NameRule::None, nullptr},
    {"assign", Assign, Open<CAssignCmd, CAssignDlg>, EditAs<CAssignCmd, EditAssign>,
     [](QDialog& d) {
         auto& x = static_cast<CAssignDlg&>(d);
         return WithButtons(x, {x.Value(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CAssignDlg>},
    {"list_loop", ListLoop, Open<CListLoopCmd, CListLoopDlg>, EditAs<CListLoopCmd, EditListLoop>,
     [](QDialog& d) {
         auto& x = static_cast<CListLoopDlg&>(d);
         return WithButtons(x, {x.List(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CListLoopDlg>},
    {"comment", Comment, Open<CCommentCmd, CCommentDlg>, EditAs<CCommentCmd, EditComment>,
     [](QDialog& d) {
         auto& x = static_cast<CCommentDlg&>(d);
         return WithButtons(x, {x.Comment()});
     },
     "", NameRule::None, nullptr},
    {"exit", Exit, Open<CExitCmd, CExitDlg>, EditAs<CExitCmd, EditExit>,
     [](QDialog& d) {
         auto& x = static_cast<CExitDlg&>(d);
         return WithButtons(x, {x.Failed()});
     },
     "", NameRule::None, nullptr},
    {"if", ConditionTest<CIfCmd>,
     [](PropertyRecord* s, const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<ConditionTestDlg>(static_cast<CIfCmd&>(*s), "If Properties",
                                                   "Perform actions if:", c);
     },
     EditAs<CIfCmd, EditIf>, ConditionTestControls, "", NameRule::None, nullptr},
    {"while", ConditionTest<CWhileCmd>,
     [](PropertyRecord* s, const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<ConditionTestDlg>(static_cast<CWhileCmd&>(*s), "While Properties",
                                                   "Perform actions while:", c);
     },
     EditAs<CWhileCmd, EditWhile>, ConditionTestControls, "", NameRule::None, nullptr},
    {"set_condition", SetCondition, Open<CCondition, CConditionDlg>,
     [](PropertyRecord& s, const DialogContext& c) -> int32_t {
         return CConditionDlg::Edit(static_cast<CCondition&>(s), c) ? 1 : 0;
     },
     [](QDialog& d) {
         auto& x = static_cast<CConditionDlg&>(d);
         return WithButtons(x, {x.Exp1(), x.Interpretation(), x.Operator(), x.Exp2()});
     },
     "", NameRule::None, nullptr},
    {"run", Run, Open<CRunCmd, CRunDlg>, EditAs<CRunCmd, EditRun>,
     [](QDialog& d) {
         auto& x = static_cast<CRunDlg&>(d);
         return WithButtons(
             x, {x.Command(), x.BrowseButton(), x.ContinueButton(), x.WaitButton(), x.Variable()});
     },
     "", NameRule::Optional, VariableOf<CRunDlg>},
    {"execute", Execute, Open<CExecuteCmd, CExecuteDlg>, EditAs<CExecuteCmd, EditExecute>,
     [](QDialog& d) {
         auto& x = static_cast<CExecuteDlg&>(d);
         return WithButtons(x, {x.Script(), x.ContinueButton(), x.WaitButton(), x.Variable()});
     },
     "", NameRule::Optional, VariableOf<CExecuteDlg>},
    {"reg_access", RegAccess, Open<CRegAccessCmd, CRegAccessDlg>,
     EditAs<CRegAccessCmd, EditRegAccess>,
     [](QDialog& d) {
         auto& x = static_cast<CRegAccessDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Action(), x.Root(), x.Key(), x.ValueName(), x.Type(),
                                x.Value(), x.TypeVariable(), x.ValueVariable()});
     },
     // "&Action" and "Variable to get V&alue".
     "a", NameRule::None, nullptr},
    {"reg_loop", RegLoop, Open<CRegLoopCmd, CRegLoopDlg>, EditAs<CRegLoopCmd, EditRegLoop>,
     [](QDialog& d) {
         auto& x = static_cast<CRegLoopDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Root(), x.Key(), x.SubKeys(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CRegLoopDlg>},
    {"file_loop", FileLoop<CFileLoopCmd::MODE_FILES>, Open<CFileLoopCmd, CFileLoopDlg>,
     EditAs<CFileLoopCmd, EditFileLoop>, FileLoopControls, "", NameRule::Required,
     VariableOf<CFileLoopDlg>},
    {"file_loop_volumes", FileLoop<CFileLoopCmd::MODE_VOLUMES>, Open<CFileLoopCmd, CFileLoopDlg>,
     EditAs<CFileLoopCmd, EditFileLoop>, FileLoopControls, "", NameRule::Required,
     VariableOf<CFileLoopDlg>},
    {"file_action", FileAction, Open<CFileActionCmd, CFileActionDlg>,
     EditAs<CFileActionCmd, EditFileAction>,
     [](QDialog& d) {
         auto& x = static_cast<FA&>(d);
         return WithButtons(
             x, {x.Tabs(), x.Actions(), x.Source(), x.BrowseSource(), x.Dest(), x.BrowseDest(),
                 x.AttributeBox(FA::ATTR_READ_ONLY), x.AttributeBox(FA::ATTR_ARCHIVE),
                 x.AttributeBox(FA::ATTR_HIDDEN), x.AttributeBox(FA::ATTR_SYSTEM)});
     },
     "", NameRule::None, nullptr},
    {"file_info", FileInfo, Open<CFileInfoCmd, CFileInfoDlg>, EditAs<CFileInfoCmd, EditFileInfo>,
     [](QDialog& d) {
         auto& x = static_cast<CFileInfoDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Item(), x.BrowseItem(), x.Infos(),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_DATE),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_TIME),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_BOTH), x.Variable()});
     },
     // "&Item Name" and "Type of &Information".
     "i", NameRule::Required, VariableOf<CFileInfoDlg>},
    {"sys_info", SysInfo, Open<CSysInfoCmd, CSysInfoDlg>, EditAs<CSysInfoCmd, EditSysInfo>,
     [](QDialog& d) {
         auto& x = static_cast<CSysInfoDlg&>(d);
         return WithButtons(x, {x.Infos(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CSysInfoDlg>},
    {"insert_variable", nullptr,
     [](PropertyRecord*, const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<CInsertVariableDlg>(c.variables, nullptr);
     },
     nullptr,
     [](QDialog& d) {
         auto& x = static_cast<CInsertVariableDlg&>(d);
         auto* buttons = x.findChild<QDialogButtonBox*>();
         return std::vector<QWidget*>{x.Names(), x.ModifierBox(), x.Modifiers(),
                                      buttons->button(QDialogButtonBox::Ok),
                                      buttons->button(QDialogButtonBox::Cancel)};
     },
     "", NameRule::None, nullptr},
};

class TextCollector : public PropertyVisitor {
  public:
    void Word(const char*, int32_t&) override {}
    void Text(const char* name, std::string& value) override { texts.emplace_back(name, value); }
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

    std::vector<std::pair<std::string, std::string>> texts;
};

}  // namespace

const std::vector<DialogRow>& AllDialogs() { return kRows; }

std::vector<DialogRow> DialogsWithARecord() {
    std::vector<DialogRow> rows;
    for (const DialogRow& row : kRows) {
        if (row.make != nullptr) rows.push_back(row);
    }
    return rows;
}

std::vector<DialogRow> DialogsWithANameRule() {
    std::vector<DialogRow> rows;
    for (const DialogRow& row : kRows) {
        if (row.nameRule != NameRule::None) rows.push_back(row);
    }
    return rows;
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
