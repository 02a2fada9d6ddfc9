/*
 * Checks the two ways the splash window goes away: at the first key sent to its owner, which the
 * owner does not get, and by itself once its time has run out.
 */
#include "editor/splash.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace tarn::editor::test {
namespace {

TEST(Splash, TheFirstKeyHidesItAndIsConsumed) {
    QLineEdit edit;
    edit.show();
    QPointer<CSplashWnd> splash = new CSplashWnd(&edit);
    ASSERT_TRUE(splash->isVisible());
    QTest::keyClick(&edit, Qt::Key_A);
    QCoreApplication::processEvents();
    // QPointer turns null when the splash is deleted, so hiding and deleting both pass.
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    EXPECT_EQ(edit.text(), "");
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), "b");
}

TEST(Splash, DisappearsByItselfAfterItsTime) {
    QWidget owner;
    QPointer<CSplashWnd> splash = new CSplashWnd(&owner);
    QTest::qWait(CSplashWnd::kShowMilliseconds + 200);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

}  // namespace
}  // namespace tarn::editor::test
