// Every window of the program, the run's windows and its boxes too, shows
// the program's icon, and task bars group them under its desktop entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "editor/debug_dlg.h"
#include "editor/error_prompt_dlg.h"
#include "editor/icons.h"
#include "editor/progress_dlg.h"
#include "runtime/variable_store.h"

namespace tarn::editor::test {
namespace {

// Renders at one fixed size so that icons loaded separately can be compared pixel by pixel; QIcon
// itself has no equality operator.
QImage Picture(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

TEST(ApplicationIdentity, NamesItsDesktopEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "tarn");
}

struct WindowCase {
    const char* name;
    // A plain function pointer, which captureless lambdas convert to. The table is filled during
    // static initialization, before any QApplication can exist, so a row holds the way to make its
    // window and the test body makes it.
    std::unique_ptr<QWidget> (*make)();
};

const WindowCase kWindows[] = {
    {"progress_window", [] { return std::unique_ptr<QWidget>(new CProgressDlg(nullptr)); }},
    {"debugger",
     [] {
         // Static, so that the store outlives the debugger returned from here, however long the
         // test keeps the window.
         static const CVariableStore variables;
         return std::unique_ptr<QWidget>(new CDebugDlg(nullptr, variables));
     }},
    {"error_prompt",
     [] {
         return std::unique_ptr<QWidget>(
             new CErrorPromptDlg(ErrorPrompt{"Exit", "m", "i", true, "d"}, nullptr));
     }},
    {"message_box", [] { return std::unique_ptr<QWidget>(new QMessageBox()); }},
};

class WindowIconTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowIconTest, IsTheProgramsIcon) {
    const std::unique_ptr<QWidget> window = GetParam().make();
    EXPECT_EQ(Picture(window->windowIcon()), Picture(NamedIcon("tarn")));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowIconTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
