#include "editor/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <functional>
#include <utility>

#include "commands/command_types.h"

// The resources live in a static library, which the linker would leave out
// unless something refers to them.
static void InitTarnResources() { Q_INIT_RESOURCE(tarn); }

namespace tarn::editor {

QIcon NamedIcon(const char* name) {
    static const bool initialised = (InitTarnResources(), true);
    (void)initialised;
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

namespace {

using PaintMark = std::function<void(QPainter&, const QRect&, QIcon::Mode, QIcon::State)>;

// Paints a mark over a picture at whatever size the view asks for, when it
// asks: the pictures of the tree are marked before any is shown.
class MarkedIconEngine : public QIconEngine {
  public:
    MarkedIconEngine(QIcon base, PaintMark mark) : mBase(std::move(base)), mMark(std::move(mark)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        mBase.paint(painter, rect, Qt::AlignCenter, mode, state);
        mMark(*painter, rect, mode, state);
    }
    // QIconEngine's own leaves the pixmap's background undefined.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new MarkedIconEngine(mBase, mMark); }

  private:
    QIcon mBase;
    PaintMark mMark;
};

}  // namespace

QIcon WithWarningMark(const QIcon& base) {
    const QIcon mark = NamedIcon("mark-warning");
    return QIcon(new MarkedIconEngine(
        base, [mark](QPainter& painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
            // The mark covers the lower right part, leaving most of the picture.
            const int side = (rect.width() * 5 + 4) / 8;
            const QRect corner(rect.right() + 1 - side, rect.bottom() + 1 - side, side, side);
            mark.paint(&painter, corner, Qt::AlignCenter, mode, state);
        }));
}

QIcon WithBreakpointMark(const QIcon& base) {
    return QIcon(new MarkedIconEngine(
        base, [](QPainter& painter, const QRect& rect, QIcon::Mode, QIcon::State) {
            const qreal size = rect.width();
            // A white rim keeps the mark apart from a red or dark picture.
            const qreal rim = size / 16.0;
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::white, rim));
            painter.setBrush(QColor(0xd0, 0x10, 0x10));
            painter.drawEllipse(
                QRectF(rect.left() + rim / 2, rect.top() + rim / 2, size / 2.0, size / 2.0));
            painter.restore();
        }));
}

std::vector<QIcon> TreeIcons() {
    std::vector<QIcon> icons;
    for (const CommandType& type : CommandTypes()) {
        const auto picture = static_cast<size_t>(type.picture);
        icons.resize(std::max(icons.size(), picture + 1));
        icons[picture] = NamedIcon(type.icon);
    }
    return icons;
}

}  // namespace tarn::editor
