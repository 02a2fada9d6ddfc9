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
class HeldKey {
  public:
    HeldKey() = default;
    explicit HeldKey(std::string_view key) : mSize(key.size()) {
        const char* const at = key.data();
        const size_t n = key.size();
        if (n >= 8) {
            mHead = LoadWord(at);
            mTail = LoadWord(at + n - 8);
        } else if (n >= 4) {
            mHead = Load<uint32_t>(at);
            mTail = Load<uint32_t>(at + n - 4);
        } else if (n > 0) {
            mHead = Byte(at[0]) | Byte(at[n / 2]) << 8 | Byte(at[n - 1]) << 16;
        }
    }

    // `held` is `key`'s.
    void Hold(const HeldKey& held, std::string_view key) {
        mSize = held.mSize;
        mHead = held.mHead;
        mTail = held.mTail;
        if (mSize > kWhole) mLong.assign(key.data(), key.size());
    }

    bool SameAs(const HeldKey& held, std::string_view key) const {
        return mSize == held.mSize && mHead == held.mHead && mTail == held.mTail &&
               (mSize <= kWhole || SameBytes(mLong, key));
    }

    bool Is(std::string_view name) const { return SameAs(HeldKey(name), name); }

    void Clear() {
        mSize = 0;
        mHead = 0;
        mTail = 0;
    }

    std::string Text() const {
        if (mSize > kWhole) return mLong;
        std::string text(mSize, '\0');
        char* const to = text.data();
        if (mSize >= 8) {
            std::memcpy(to + mSize - 8, &mTail, 8);
            std::memcpy(to, &mHead, 8);
        } else if (mSize >= 4) {
            const auto head = static_cast<uint32_t>(mHead);
            const auto tail = static_cast<uint32_t>(mTail);
            std::memcpy(to + mSize - 4, &tail, 4);
            std::memcpy(to, &head, 4);
        } else if (mSize > 0) {
            to[0] = static_cast<char>(mHead);
            to[mSize / 2] = static_cast<char>(mHead >> 8);
            to[mSize - 1] = static_cast<char>(mHead >> 16);
        }
        return text;
    }

  private:
    static constexpr size_t kWhole = 16;

    template <class Word>
    static uint64_t Load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static uint64_t Byte(char c) { return static_cast<unsigned char>(c); }

    size_t mSize = 0;
    uint64_t mHead = 0;
    uint64_t mTail = 0;
    std::string mLong;  // of a key longer than kWhole bytes
};

}  // namespace tarn
