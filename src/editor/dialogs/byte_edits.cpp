#include "editor/dialogs/byte_edits.h"

#include <QTextDocument>

#include "editor/text_codec.h"

namespace tarn::editor {

void CByteLineEdit::SetBytes(const std::string& bytes) {
    mOriginal = bytes;
    setText(ToDisplay(bytes));
}

std::string CByteLineEdit::Bytes() const { return FromEdit(text(), mOriginal); }

CByteTextEdit::CByteTextEdit(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

void CByteTextEdit::SetBytes(const std::string& bytes) {
    mOriginal = bytes;
    setPlainText(ToDisplay(bytes));
    mShown = document()->toRawText();
}

std::string CByteTextEdit::Bytes() const {
    // The raw text keeps what toPlainText() would alter (no-break spaces).
    QString text = document()->toRawText();
    if (text == mShown) return mOriginal;
    // Enter ends a paragraph; Shift+Enter breaks the line within one.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text.toStdString();
}

}  // namespace tarn::editor
