// The program's pictures, drawn as SVG in res/icons.
#pragma once

#include <QIcon>

namespace tarn::editor {

// The tree picture of image-list index `image` (the commands' mImage).
QIcon TreeIcon(int image);
// A toolbar or tab picture by its file name in res/icons, without ".svg".
QIcon NamedIcon(const char* name);

}  // namespace tarn::editor
