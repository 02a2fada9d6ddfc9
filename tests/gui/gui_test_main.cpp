// GUI tests run on the offscreen platform, in settings and state folders of their own,
// in an application set up as the editor's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "editor/script_app.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // Unsaved changes are kept there.
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tarn::editor::SetUpApplication();
    // Test mode alone would share one settings file among the test
    // processes that CTest runs side by side.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
