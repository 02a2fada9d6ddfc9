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
    // typed or pasted, so that the rest of the text stays as it was. A
    // paste at the start of the text is reported as a change of the whole
    // document; the caret, which ends what was put in, says where it ends.
    QObject::connect(document, &QTextDocument::contentsChange, &edit,
                     [&edit, document, max](int position, int, int added) {
                         const int length = TextLength(*document);
                         const int excess = length - max;
                         if (excess <= 0) return;
                         const int caret = edit.textCursor().position();
                         const int reported = std::min(position + added, length);
                         const int end = caret >= position && caret <= reported ? caret : reported;
                         QTextCursor cut(document);
                         cut.setPosition(std::max(position, end - excess));
                         cut.setPosition(end, QTextCursor::KeepAnchor);
                         // One undo takes back the change with its cut.
                         cut.joinPreviousEditBlock();
                         cut.removeSelectedText();
                         cut.endEditBlock();
                     });
}

}  // namespace tarn::editor
