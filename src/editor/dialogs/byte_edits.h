// Edits of model texts, which are bytes: each shows its text as
// text_codec does and gives back the very bytes it was given for as long as
// the user leaves the text as shown, so that opening a dialog and pressing
// OK never re-encodes a text.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace tarn::editor {

// A piece of an edit's text that stands for bytes of its own: the
// reference to a variable picked from a list keeps the name's bytes (which
// need not be UTF-8) however the rest of the text is edited.
struct PickedText {
    QString shown;
    std::string bytes;
};

class ByteLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit ByteLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // Shows the whole text, however long: the edit's maximum length grows
    // to hold it.
    void SetBytes(const std::string& bytes);
    std::string Bytes() const;
    // Wherever `shown` stands in the edited text, it is stored as `bytes`.
    void KeepPicked(const QString& shown, const std::string& bytes);

  private:
    std::string mOriginal;
    std::vector<PickedText> mPicked;
    // The text right after SetBytes, as the edit holds it.
    QString mShown;
};

// Multi-line: the model breaks lines with CR LF, so an edited text comes
// back with CR LF line breaks. Tab moves the focus, as in every dialog.
class ByteTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit ByteTextEdit(QWidget* parent = nullptr);

    void SetBytes(const std::string& bytes);
    std::string Bytes() const;
    // Wherever `shown` stands in the edited text, it is stored as `bytes`.
    void KeepPicked(const QString& shown, const std::string& bytes);

  private:
    std::string mOriginal;
    std::vector<PickedText> mPicked;
    // The document's raw text right after SetBytes: the document itself
    // normalises line breaks, so comparing with the bytes would not do.
    QString mShown;
};

}  // namespace tarn::editor
