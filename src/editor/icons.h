// The program's pictures, drawn as SVG in res/icons.
#pragma once

#include <QIcon>
#include <vector>

namespace tarn::editor {

// The tree pictures in image-list order: entry i is the picture of the
// commands whose mImage is i.
std::vector<QIcon> TreeIcons();
// A toolbar or tab picture by its file name in res/icons, without ".svg".
QIcon NamedIcon(const char* name);
// A tree picture with the red mark of a breakpoint over its upper left
// quarter.
QIcon WithBreakpointMark(const QIcon& base);
// `base` with the warning mark over its lower right part, at every size.
QIcon WithWarningMark(const QIcon& base);

}  // namespace tarn::editor
