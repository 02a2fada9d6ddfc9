// The "..." button beside an edit that names a file, a folder or a volume.
#pragma once

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace tarn::editor {

// How a picked path is written into the edit.
using PathWriter = QString (*)(const QString& path);

// Browses for the kind `kind` gives at the moment of the click, starting
// from the edit's text; a chosen path replaces that text, written by
// `write` when there is one.
QPushButton* MakeBrowseButton(QLineEdit& edit, std::function<int32_t()> kind, QWidget* parent,
                              PathWriter write = nullptr);

}  // namespace tarn::editor
