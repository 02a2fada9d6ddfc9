#include "editor/icons.h"

#include <array>

// The resources live in a static library, which the linker would leave out
// unless something refers to them.
static void InitTarnResources() { Q_INIT_RESOURCE(tarn); }

namespace tarn::editor {

namespace {
// In image-list order.
constexpr std::array<const char*, 17> kTreeIcons{
    "cmd-script", "cmd-alert",   "cmd-write",     "cmd-file",    "cmd-floop",  "cmd-assign",
    "cmd-lloop",  "cmd-run",     "cmd-if",        "cmd-exit",    "cmd-finfo",  "cmd-sysinfo",
    "cmd-while",  "cmd-comment", "cmd-regaccess", "cmd-regloop", "cmd-execute"};
}  // namespace

QIcon NamedIcon(const char* name) {
    static const bool initialised = (InitTarnResources(), true);
    (void)initialised;
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

QIcon TreeIcon(int image) {
    if (image < 0 || image >= static_cast<int>(kTreeIcons.size())) return {};
    return NamedIcon(kTreeIcons[static_cast<size_t>(image)]);
}

}  // namespace tarn::editor
