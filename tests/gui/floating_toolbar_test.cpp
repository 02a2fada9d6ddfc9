// A toolbar that floats shows its title as the caption of its window.
#include <QTest>
#include <QToolBar>

#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

TEST_F(EditorTest, AFloatingToolbarShowsItsTitleAsCaption) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    for (QToolBar* bar : {frame->StandardBar(), frame->SysAdminBar()}) {
        // As Qt floats a toolbar when a drag ends away from the dock areas.
        bar->hide();
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar->show();
        ASSERT_TRUE(bar->isFloating());
        EXPECT_TRUE(QTest::qWaitFor([bar] {
            return bar->isVisible() && bar->windowFlags().testFlag(Qt::WindowTitleHint);
        })) << bar->windowTitle().toStdString();
        EXPECT_FALSE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    EXPECT_EQ(frame->StandardBar()->windowTitle(), "Standard");
    EXPECT_EQ(frame->SysAdminBar()->windowTitle(), "SysAdmin Commands");
    // While Qt drags it, it bypasses the window manager: no caption then.
    QToolBar* bar = frame->StandardBar();
    bar->hide();
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    bar->show();
    QTest::qWait(50);
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace tarn::editor::test
