// The debugger window while a run goes on: its variable list follows the
// values without a stop, sorts by the column whose header was clicked, and
// F5, F10 and Shift+F5 press Run, Step and Quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "commands/assign_cmd.h"
#include "debugger_stops.h"
#include "editor/debug_dlg.h"
#include "editor/gui_run_host.h"
#include "model/tree_edit.h"
#include "runtime/script.h"
#include "support/script_builder.h"

namespace tarn::editor::test {
namespace {

QStringList Column(const QTreeWidget& list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
    return texts;
}

void ClickHeader(QTreeWidget& list, int section) {
    QHeaderView* header = list.header();
    const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST(DebugWindowLive, TheListFollowsTheValuesWhileRunning) {
    QWidget owner;
    CVariableStore variables;
    variables.SetValue("count", "1");
    CDebugDlg debugger(&owner, variables);
    debugger.SetMode(DEBUG_RUNNING);
    variables.SetValue("count", "2");
    variables.SetValue("added", "yes");
    QThread::msleep(CDebugDlg::kLiveRefreshMs + 50);

    debugger.GetRequest();

    const QTreeWidget& list = *debugger.VariableList();
    EXPECT_EQ(Column(list, 0), (QStringList{"added", "count"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"yes", "2"}));
}

// A debug run let go with Run: the command after a slow one finds the
// value an earlier one set already in the list, with no stop between.
TEST(DebugWindowLive, ARunningScriptShowsItsValuesWithoutStopping) {
    CScript script;
    script.Root().mShowOkAtEnd = 0;
    auto& assign = tarn::test::AddChild<CAssignCmd>(script.Root());
    assign.mVariable = "x";
    assign.mValue = "set";
    tarn::test::AddChild<tarn::test::ProbeCmd>(script.Root(), "slow", [](CScript&) {
        QThread::msleep(CDebugDlg::kLiveRefreshMs + 50);
        return RUN_OK;
    });
    QStringList seen;
    tarn::test::AddChild<tarn::test::ProbeCmd>(script.Root(), "look", [&seen](CScript&) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* debugger = qobject_cast<CDebugDlg*>(window)) {
                seen = Column(*debugger->VariableList(), 1);
                EXPECT_FALSE(debugger->Button(REQUEST_RUN)->isEnabled()) << "it stopped";
            }
        }
        return RUN_OK;
    });
    // Run at every stop, so that a wrong one too lets the run end, and
    // count the stops that Run ended: only the first, before "x" is set.
    int pauses = 0;
    RunTaken taken([&pauses](const CDebugDlg&) { ++pauses; });
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&taken] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* debugger = qobject_cast<CDebugDlg*>(window)) {
                debugger->Button(REQUEST_RUN)->installEventFilter(&taken);
                debugger->Button(REQUEST_RUN)->click();
            }
        }
    });
    driver.start();
    GuiRunHost host(nullptr);

    EXPECT_EQ(script.RunScript(host, true), RUN_OK);

    EXPECT_EQ(seen, (QStringList{"set"}));
    EXPECT_EQ(pauses, 1);
}

TEST(DebugWindowLive, AClickOnAHeaderSortsByThatColumnAndAgainAfterEachRefresh) {
    CVariableStore variables;
    variables.SetValue("a", "10");
    variables.SetValue("b", "9");
    variables.SetValue("c", "zebra");
    CDebugDlg debugger(nullptr, variables);
    QTreeWidget& list = *debugger.VariableList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&debugger));

    ClickHeader(list, 1);
    // Numbers sort as numbers, before texts.
    EXPECT_EQ(Column(list, 0), (QStringList{"b", "a", "c"}));
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 0), (QStringList{"c", "a", "b"}));

    variables.SetValue("d", "zulu");
    debugger.SetMode(DEBUG_PAUSED);
    EXPECT_EQ(Column(list, 0), (QStringList{"d", "c", "a", "b"}));

    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"a", "b", "c", "d"}));
}

struct KeyCase {
    const char* name;
    QKeyCombination key;
    int32_t mode;
    int32_t request;  // REQUEST_NONE: the key's button is disabled in that mode
};

class DebugWindowKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DebugWindowKeyTest, PressesItsButtonOnlyWhileEnabled) {
    const KeyCase& c = GetParam();
    CVariableStore variables;
    CDebugDlg debugger(nullptr, variables);
    debugger.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&debugger));
    debugger.SetMode(c.mode);

    QTest::keyClick(&debugger, c.key.key(), c.key.keyboardModifiers());

    EXPECT_EQ(debugger.GetRequest(), c.request);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DebugWindowKeyTest,
    ::testing::Values(KeyCase{"F5_runs", Qt::Key_F5, DEBUG_PAUSED, REQUEST_RUN},
                      KeyCase{"F10_steps", Qt::Key_F10, DEBUG_PAUSED, REQUEST_STEP},
                      KeyCase{"shift_F5_quits", Qt::SHIFT | Qt::Key_F5, DEBUG_PAUSED, REQUEST_QUIT},
                      KeyCase{"F5_while_running", Qt::Key_F5, DEBUG_RUNNING, REQUEST_NONE},
                      KeyCase{"F10_while_running", Qt::Key_F10, DEBUG_RUNNING, REQUEST_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
