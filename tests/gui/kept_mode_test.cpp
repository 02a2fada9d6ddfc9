// A Mode that no tab shows (only a damaged file holds one) is kept by an
// OK until the user chooses a tab; until then the dialog lists the volume
// table, by which the command runs, so that an OK keeps the code too.
#include <QTabBar>

#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/reg_loop_dlg.h"
#include "editor/dialogs/table_combo.h"

namespace tarn::editor::test {
namespace {

constexpr int32_t kDamagedMode = 7;

// Opens the dialog on a command of `mode`, selects each of `tabs` in turn
// and gives back the Mode it stores.
template <typename Command, typename Dialog>
int32_t StoredMode(int32_t mode, const std::vector<int>& tabs, const DialogContext& context) {
    Command cmd;
    cmd.mMode = mode;
    Dialog dialog(cmd, context);
    for (int tab : tabs) dialog.Tabs()->setCurrentIndex(tab);
    dialog.StoreInto(cmd);
    return cmd.mMode;
}

struct DialogCase {
    const char* name;
    int32_t (*stored)(int32_t, const std::vector<int>&, const DialogContext&);
};

const DialogCase kDialogs[] = {
    {"file_loop", StoredMode<CFileLoopCmd, CFileLoopDlg>},
    {"file_action", StoredMode<CFileActionCmd, CFileActionDlg>},
    {"file_info", StoredMode<CFileInfoCmd, CFileInfoDlg>},
    {"registry_loop", StoredMode<CRegLoopCmd, CRegLoopDlg>},
};

struct ChoiceCase {
    const char* name;
    std::vector<int> tabs;
    int32_t stored;
};

const ChoiceCase kChoices[] = {
    {"no_tab_chosen", {}, kDamagedMode},
    {"first_tab_chosen_again", {1, 0}, 0},
    {"second_tab_chosen", {1}, 1},
};

class KeptModeTest : public PropertyDialogTest,
                     public ::testing::WithParamInterface<std::tuple<DialogCase, ChoiceCase>> {};

TEST_P(KeptModeTest, OkStoresTheChosenTabOrTheModeAsItWas) {
    const auto& [dialog, choice] = GetParam();
    EXPECT_EQ(dialog.stored(kDamagedMode, choice.tabs, Context()), choice.stored);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeptModeTest,
                         ::testing::Combine(::testing::ValuesIn(kDialogs),
                                            ::testing::ValuesIn(kChoices)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Opens the dialog on a command of `mode` and `code`, selects `tab` when it
// is not -1, and gives back the row shown and the code an OK stores.
template <typename Command, typename Dialog, int32_t Command::*Code,
          TableCombo* (Dialog::*List)() const>
std::pair<std::string, int32_t> ShownAndStored(int32_t mode, int32_t code, int tab,
                                               const DialogContext& context) {
    Command cmd;
    cmd.mMode = mode;
    cmd.*Code = code;
    Dialog dialog(cmd, context);
    if (tab >= 0) dialog.Tabs()->setCurrentIndex(tab);
    const std::string shown = (dialog.*List)()->currentText().toStdString();
    dialog.StoreInto(cmd);
    return {shown, cmd.*Code};
}

using ShownAndStoredFn = std::pair<std::string, int32_t> (*)(int32_t, int32_t, int,
                                                             const DialogContext&);

struct TableCase {
    const char* name;
    ShownAndStoredFn shownAndStored;
    int32_t mode;
    int32_t code;
    int tab;
    const char* shown;
    int32_t stored;
};

constexpr ShownAndStoredFn kActions =
    ShownAndStored<CFileActionCmd, CFileActionDlg, &CFileActionCmd::mAction,
                   &CFileActionDlg::Actions>;
constexpr ShownAndStoredFn kInfos =
    ShownAndStored<CFileInfoCmd, CFileInfoDlg, &CFileInfoCmd::mInfoType, &CFileInfoDlg::Infos>;

const TableCase kTableCases[] = {
    {"file_action_set_label", kActions, 3, CFileActionCmd::ACTION_SET_LABEL, -1, "Set Label",
     CFileActionCmd::ACTION_SET_LABEL},
    {"file_action_below_zero", kActions, -1, CFileActionCmd::ACTION_SET_LABEL, -1, "Set Label",
     CFileActionCmd::ACTION_SET_LABEL},
    {"file_action_folders_chosen", kActions, 3, CFileActionCmd::ACTION_SET_LABEL, 1, "Copy",
     CFileActionCmd::ACTION_COPY},
    {"file_info_serial", kInfos, 3, CFileInfoCmd::INFO_SERIAL, -1, "Serial No",
     CFileInfoCmd::INFO_SERIAL},
    {"file_info_folders_chosen", kInfos, 3, CFileInfoCmd::INFO_SERIAL, 1, "Archive Attribute",
     CFileInfoCmd::INFO_ARCHIVE},
};

class DamagedModeTableTest : public PropertyDialogTest,
                             public ::testing::WithParamInterface<TableCase> {};

TEST_P(DamagedModeTableTest, ListsTheVolumeTableUntilATabIsChosen) {
    const TableCase& c = GetParam();
    const auto [shown, stored] = c.shownAndStored(c.mode, c.code, c.tab, Context());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(stored, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DamagedModeTableTest, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
