// Model texts are bytes: shown as UTF-8 when they are valid UTF-8 and as
// Windows-1252 otherwise (files written on Windows); an edited text is
// stored as UTF-8, and an unedited one keeps its bytes.
#pragma once

#include <QString>
#include <string>

namespace tarn::editor {

QString ToDisplay(const std::string& bytes);
// The bytes to store for `edited`: `original` itself when the user left
// its text as it was shown, else the UTF-8 of the edited text.
std::string FromEdit(const QString& edited, const std::string& original = {});

}  // namespace tarn::editor
