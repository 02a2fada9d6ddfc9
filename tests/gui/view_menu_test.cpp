// The View menu: the status bar's state outlives a restart as the
// toolbars' does, and every toggle has its status-bar prompt.
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// Both texts are compared with their '&' markers, so a moved mnemonic makes the search fail. The
// result is then null, which the callers assert against before using it.
QAction* ViewItem(CMainFrame& frame, const QString& text) {
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() != "&View") continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == text) return item;
        }
    }
    return nullptr;
}

class StatusBarRestartTest : public EditorTest, public ::testing::WithParamInterface<bool> {
  protected:
    void TearDown() override {
        // The setting outlives the frame, so it is removed here; otherwise the state left by one
        // test would be the starting state of the next.
        QSettings().remove(QStringLiteral("General/StatusBar"));
        EditorTest::TearDown();
    }
};

TEST_P(StatusBarRestartTest, ComesBackAsItWasLeft) {
    const bool shown = GetParam();
    QAction* toggle = ViewItem(*frame, "&Status Bar");
    ASSERT_NE(toggle, nullptr);
    // setChecked signals only a real change. Going to the opposite state first makes sure that the
    // second call is one, whatever state the frame started in.
    toggle->setChecked(!shown);
    toggle->setChecked(shown);
    ASSERT_TRUE(frame->close());
    // The second frame stands for the restarted program and must read the state left by the first.
    // The assignment destroys the old frame, so `toggle` dangles until it is looked up again.
    frame = std::make_unique<CMainFrame>();
    toggle = ViewItem(*frame, "&Status Bar");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->isChecked(), shown);
    // The new frame is never shown, so isVisible() would be false in both cases. isVisibleTo asks
    // whether the bar would appear if the frame did.
    EXPECT_EQ(frame->statusBar()->isVisibleTo(frame.get()), shown);
}

INSTANTIATE_TEST_SUITE_P(States, StatusBarRestartTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "shown" : "hidden");
});

// `item` is the menu text with its '&', as ViewItem needs it; `prompt` is compared as a whole.
struct PromptCase {
    const char* name;
    const char* item;
    const char* prompt;
};

const PromptCase kPrompts[] = {
    {"standard_toolbar", "Standard &Toolbar", "Show or hide the toolbar"},
    {"commands_toolbar", "&Commands Toolbar", "Show or hide the commands toolbar"},
    {"sysadmin_toolbar", "S&ysadmin Toolbar", "Show or hide the SysAdmin toolbar"},
    {"status_bar", "&Status Bar", "Show or hide the status bar"},
    {"problems", "&Problems", "Show or hide the list of the script's problems"},
};

class ViewPromptTest : public EditorTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ViewPromptTest, ShowsInTheStatusBarWhileTheItemIsHighlighted) {
    const PromptCase& c = GetParam();
    QAction* item = ViewItem(*frame, c.item);
    ASSERT_NE(item, nullptr);
    // Sends the item's status tip to the frame as highlighting it would, without opening the menu.
    item->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(Items, ViewPromptTest, ::testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
