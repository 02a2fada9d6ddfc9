// Edits of model texts, which are bytes: each shows its text as
// text_codec does and gives back the very bytes it was given for as long as
// the user leaves the text as shown, so that opening a dialog and pressing
// OK never re-encodes a text.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

namespace tarn::editor {

class CByteLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CByteLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void SetBytes(const std::string& bytes);
    std::string Bytes() const;

  private:
    std::string mOriginal;
};

// Multi-line: the model breaks lines with CR LF, so an edited text comes
// back with CR LF line breaks. Tab moves the focus, as in every dialog.
class CByteTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit CByteTextEdit(QWidget* parent = nullptr);

    void SetBytes(const std::string& bytes);
    std::string Bytes() const;

  private:
    std::string mOriginal;
    // The document's raw text right after SetBytes: the document itself
    // normalises line breaks, so comparing with the bytes would not do.
    QString mShown;
};

}  // namespace tarn::editor
