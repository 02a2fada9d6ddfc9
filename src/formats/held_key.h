// The key of a JSON object, kept for comparing with others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/same_bytes.h"
#include "model/word_bytes.h"

namespace tarn {

// A key of a JSON object as the reader's checks keep it: up to 16 bytes,
// all of them in two words (loaded as SameBytes loads them, so that the
// size and the two words tell the key), a longer one in full as well. Most
// keys are short, and a copy into a string costs more than their compares.
// Its size a power of two, so that finding one in a list takes a shift.
class alignas(64) HeldKey {
  public:
    void Hold(std::string_view key) {
        mWords = WordsOf(key);
        if (key.size() > kWhole) mLong.assign(key.data(), key.size());
    }

    void Clear() { mWords = Words{}; }

    [[gnu::always_inline]] bool Is(std::string_view key) const {
        const Words words = WordsOf(key);
        return words.size == mWords.size && words.head == mWords.head &&
               words.tail == mWords.tail && (words.size <= kWhole || SameBytes(mLong, key));
    }

    std::string Text() const {
        const size_t size = mWords.size;
        if (size > kWhole) return mLong;
        std::string text(size, '\0');
        char* const to = text.data();
        if (size >= 8) {
            std::memcpy(to + size - 8, &mWords.tail, 8);
            std::memcpy(to, &mWords.head, 8);
        } else if (size >= 4) {
            const auto head = static_cast<uint32_t>(mWords.head);
            const auto tail = static_cast<uint32_t>(mWords.tail);
            std::memcpy(to + size - 4, &tail, 4);
            std::memcpy(to, &head, 4);
        } else if (size > 0) {
            to[0] = static_cast<char>(mWords.head);
            to[size / 2] = static_cast<char>(mWords.head >> 8);
            to[size - 1] = static_cast<char>(mWords.head >> 16);
        }
        return text;
    }

  private:
    static constexpr size_t kWhole = 16;

    // Kept apart from the long text, so that a key being looked for stays
    // in registers.
    struct Words {
        size_t size = 0;
        uint64_t head = 0;
        uint64_t tail = 0;
    };

    static Words WordsOf(std::string_view key) {
        const char* const at = key.data();
        const size_t n = key.size();
        Words words{n, 0, 0};
        if (n >= 8) {
            words.head = LoadWord(at);
            words.tail = LoadWord(at + n - 8);
        } else if (n >= 4) {
            words.head = Load<uint32_t>(at);
            words.tail = Load<uint32_t>(at + n - 4);
        } else if (n > 0) {
            words.head = Byte(at[0]) | Byte(at[n / 2]) << 8 | Byte(at[n - 1]) << 16;
        }
        return words;
    }

    template <class Word>
    static uint64_t Load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static uint64_t Byte(char c) { return static_cast<unsigned char>(c); }

    Words mWords;
    std::string mLong;  // of a key longer than kWhole bytes
};

}  // namespace tarn
