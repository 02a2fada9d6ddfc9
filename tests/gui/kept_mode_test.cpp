// A Mode that no tab shows (only a damaged file holds one) is kept by an
// OK until the user chooses a tab.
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

}  // namespace
}  // namespace tarn::editor::test
