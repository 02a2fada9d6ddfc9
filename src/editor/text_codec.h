// Model texts are bytes: shown as UTF-8 when they are valid UTF-8 and as
// Windows-1252 otherwise (files written on Windows); an edited text is
// stored as UTF-8, and an unedited one keeps its bytes.
#pragma once

#include <QString>
#include <string>

namespace tarn::editor {

QString ToDisplay(const std::string& bytes);

}  // namespace tarn::editor
