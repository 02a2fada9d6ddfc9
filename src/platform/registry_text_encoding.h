// The text encodings of .reg files: regedit's UTF-16LE and the store's
// UTF-8, for whole texts and for the data of expandable and multi-string
// values.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

// UTF-16LE as UTF-8; a lone surrogate becomes U+FFFD, an odd last byte is
// dropped.
std::string Utf16ToUtf8(std::string_view bytes);

// UTF-8 as UTF-16LE. A byte that is not part of a valid UTF-8 sequence is
// taken as Windows-1252, the encoding of texts from Windows.
std::string Utf8ToUtf16(std::string_view text);

}  // namespace tarn::platform
