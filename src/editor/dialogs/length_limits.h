// Edits that refuse input beyond a number of characters. A longer text the
// edit was opened with (only a file can hold one) is shown whole and kept;
// the limit is then its length.
#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace tarn::editor {

// Call these after the edit was given its text.
void LimitLength(QLineEdit& edit, int limit);
void LimitLength(QPlainTextEdit& edit, int limit);

}  // namespace tarn::editor
