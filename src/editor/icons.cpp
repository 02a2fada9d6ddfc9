#include "editor/icons.h"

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

}  // namespace tarn::editor
