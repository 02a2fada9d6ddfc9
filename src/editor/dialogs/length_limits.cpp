#include "editor/dialogs/length_limits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tarn::editor {

namespace {

// The document's length without the paragraph end that every document has.
int TextLength(const QTextDocument& document) { return document.characterCount() - 1; }

}  // namespace

void LimitLength(QLineEdit& edit, int limit) {
    edit.setMaxLength(std::max(limit, static_cast<int>(edit.text().size())));
}

void LimitLength(QPlainTextEdit& edit, int limit) {
    QTextDocument* document = edit.document();
    const int max = std::max(limit, TextLength(*document));
    // What goes beyond the limit is cut from the end of what was just
    // typed or pasted, so that the rest of the text stays as it was.
    QObject::connect(document, &QTextDocument::contentsChange, &edit,
                     [document, max](int position, int, int added) {
                         const int excess = TextLength(*document) - max;
                         if (excess <= 0) return;
                         const int end = position + added;
                         QTextCursor cut(document);
                         cut.setPosition(std::max(position, end - excess));
                         cut.setPosition(end, QTextCursor::KeepAnchor);
                         cut.removeSelectedText();
                     });
}

}  // namespace tarn::editor
