// The "..." button beside an edit that names a file, a folder or a volume.
#pragma once

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace tarn::editor {

// Browses for the kind `kind` gives at the moment of the click, starting
// from the edit's text; a chosen path replaces that text.
QPushButton* MakeBrowseButton(QLineEdit& edit, std::function<int32_t()> kind, QWidget* parent);

}  // namespace tarn::editor
