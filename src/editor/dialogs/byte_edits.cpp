#include "editor/dialogs/byte_edits.h"

#include <QTextDocument>
#include <algorithm>

#include "editor/text_codec.h"

namespace tarn::editor {

namespace {

// The UTF-8 of an edited `text`, each picked piece in it as its bytes.
std::string EditedBytes(const QString& text, const std::vector<PickedText>& picked) {
    std::string bytes;
    qsizetype plain = 0;  // where the text not yet stored begins
    qsizetype at = 0;
    while (at < text.size()) {
        const auto piece = std::find_if(picked.begin(), picked.end(), [&](const PickedText& p) {
            return QStringView(text).sliced(at).startsWith(p.shown);
        });
        if (piece == picked.end()) {
            ++at;
            continue;
        }
        bytes += text.sliced(plain, at - plain).toStdString() + piece->bytes;
        at += piece->shown.size();
        plain = at;
    }
    return bytes + text.sliced(plain).toStdString();
}

void AddPicked(std::vector<PickedText>& picked, const QString& shown, const std::string& bytes) {
    // Names that are UTF-8 come out right anyway.
    if (shown.isEmpty() || shown.toStdString() == bytes) return;
    picked.push_back({shown, bytes});
}

}  // namespace

void ByteLineEdit::SetBytes(const std::string& bytes) {
    mOriginal = bytes;
    const QString shown = ToDisplay(bytes);
    // setText cuts what goes beyond the maximum length.
    if (shown.size() > maxLength()) setMaxLength(static_cast<int>(shown.size()));
    setText(shown);
    mShown = text();
}

std::string ByteLineEdit::Bytes() const {
    return text() == mShown ? mOriginal : EditedBytes(text(), mPicked);
}

void ByteLineEdit::KeepPicked(const QString& shown, const std::string& bytes) {
    AddPicked(mPicked, shown, bytes);
}

ByteTextEdit::ByteTextEdit(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

void ByteTextEdit::SetBytes(const std::string& bytes) {
    mOriginal = bytes;
    setPlainText(ToDisplay(bytes));
    mShown = document()->toRawText();
}

std::string ByteTextEdit::Bytes() const {
    // The raw text keeps what toPlainText() would alter (no-break spaces).
    QString text = document()->toRawText();
    if (text == mShown) return mOriginal;
    // Enter ends a paragraph; Shift+Enter breaks the line within one.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return EditedBytes(text, mPicked);
}

void ByteTextEdit::KeepPicked(const QString& shown, const std::string& bytes) {
    AddPicked(mPicked, shown, bytes);
}

}  // namespace tarn::editor
