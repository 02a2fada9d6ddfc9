// A text read a piece at a time, from wherever it comes.
#pragma once

#include <cstddef>
#include <functional>

namespace tarn {

// Hands a text on in pieces: up to `room` bytes into `to`, and how many (0
// at the end of the text), or -1 when the rest cannot be read.
using TextPieces = std::function<ptrdiff_t(char* to, size_t room)>;

}  // namespace tarn
