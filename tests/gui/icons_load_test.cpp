// Every picture of the editor loads: the pictures are SVG, which Qt draws
// only through its SVG plugin, so a missing plugin leaves every toolbar and
// tree row blank rather than failing.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "editor/icons.h"

namespace tarn::editor::test {
namespace {

bool IsDrawn(const QIcon& icon) {
    const QImage image = icon.pixmap(32, 32).toImage();
    if (image.isNull()) return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) return true;
        }
    }
    return false;
}

TEST(IconsLoad, EveryNamedPictureIsDrawn) {
    NamedIcon("tarn");  // makes the resources present
    const QStringList names = QDir(QStringLiteral(":/icons")).entryList({"*.svg"});
    ASSERT_FALSE(names.isEmpty());
    for (const QString& file : names) {
        const QByteArray name = file.chopped(4).toUtf8();
        EXPECT_TRUE(IsDrawn(NamedIcon(name.constData()))) << name.constData();
    }
}

TEST(IconsLoad, EveryTreePictureIsDrawn) {
    const std::vector<QIcon> icons = TreeIcons();
    ASSERT_FALSE(icons.empty());
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_TRUE(IsDrawn(icons[i])) << "picture " << i;
}

}  // namespace
}  // namespace tarn::editor::test
