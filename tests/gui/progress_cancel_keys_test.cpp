// The progress window's ways to ask for a cancel all count only while its
// Cancel button is enabled ("Show Cancel Button").
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "editor/progress_dlg.h"

namespace tarn::editor::test {
namespace {

// The lambdas in the table capture nothing, which is what lets them convert to this plain function
// pointer.
struct CancelWay {
    const char* name;
    void (*ask)(CProgressDlg&);
};

const CancelWay kWays[] = {
    {"cancel_button", [](CProgressDlg& window) { window.CancelButton()->click(); }},
    {"escape_key", [](CProgressDlg& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    {"close_box", [](CProgressDlg& window) { window.close(); }},
};

// Combine pairs each of the three ways with both button states, which gives six cases.
class ProgressCancelKeysTest
    : public ::testing::TestWithParam<std::tuple<CancelWay, bool /*cancel enabled*/>> {};

TEST_P(ProgressCancelKeysTest, RequestACancelOnlyWhenCancelIsEnabled) {
    const auto& [way, enabled] = GetParam();
    CProgressDlg window(nullptr);
    window.EnableCancel(enabled);
    way.ask(window);
    // Reading the request also clears it: with the button enabled the first call gives true and
    // the second false. With it disabled both give false.
    EXPECT_EQ(window.CheckCancel(), enabled);
    EXPECT_FALSE(window.CheckCancel());
    // Even close() must leave the window up, because it only asks for a cancel.
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgressCancelKeysTest,
                         ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Bool()),
                         [](const auto& info) {
                             // Joins both parameters into a name such as "escape_key_disabled".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_enabled" : "_disabled");
                         });

}  // namespace
}  // namespace tarn::editor::test
