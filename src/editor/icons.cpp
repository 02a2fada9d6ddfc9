#include "editor/icons.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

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

std::vector<QIcon> TreeIcons() {
    std::vector<QIcon> icons;
    for (const CommandType& type : CommandTypes()) {
        const auto picture = static_cast<size_t>(type.picture);
        icons.resize(std::max(icons.size(), picture + 1));
        icons[picture] = NamedIcon(type.icon);
    }
    return icons;
}

QIcon WithBreakpointMark(const QIcon& icon) {
    QIcon marked;
    for (const int size : {16, 32}) {
        QPixmap canvas(size, size);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        icon.paint(&painter, canvas.rect());
        painter.setRenderHint(QPainter::Antialiasing);
        // A white rim keeps the mark apart from a red or dark picture.
        const qreal rim = size / 16.0;
        painter.setPen(QPen(Qt::white, rim));
        painter.setBrush(QColor(0xd0, 0x10, 0x10));
        painter.drawEllipse(QRectF(rim / 2, rim / 2, size / 2.0, size / 2.0));
        painter.end();
        marked.addPixmap(canvas);
    }
    return marked;
}

}  // namespace tarn::editor
