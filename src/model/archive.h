// The archive: words and length-prefixed strings over a memory buffer,
// open either for storing or for loading.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/file_format.h"

namespace tarn {

// A failed load. The whole load is abandoned when one is raised.
class ArchiveError : public std::runtime_error {
  public:
    enum class Kind { EndOfFile, BadFormat };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), mKind(kind) {}
    Kind kind() const { return mKind; }

  private:
    Kind mKind;
};

class CArchive {
  public:
    // Storing: bytes are appended to an internal buffer.
    CArchive();
    // Loading: reads the given bytes, which must outlive the archive.
    explicit CArchive(std::string_view bytes);

    bool IsLoading() const { return mLoading; }

    void WriteWord(int32_t value);
    void WriteString(std::string_view text);

    int32_t ReadWord();
    // The returned view points into the loaded bytes.
    std::string_view ReadString();

    // Storing: everything written so far, until the next write.
    const std::string& Bytes() const;
    std::string TakeBytes();
    // Loading: how far reading has come.
    size_t Position() const { return mPos; }

  private:
    // Storing: room for `count` more bytes at the end of what was written.
    char* Extend(size_t count);
    void Grow(size_t count);
    void WriteLongString(std::string_view text);
    static void PutLittleEndian(char* out, uint32_t value, int bytes);

    const unsigned char* Take(size_t count);
    [[noreturn]] static void ThrowEndOfFile();
    // After the marker byte: the 16-bit length, or the 32-bit one after it.
    size_t ReadLongLength();
    static uint32_t GetLittleEndian(const unsigned char* p, int bytes);

    bool mLoading;
    // Storing: mOut's size runs ahead of mUsed, the bytes written, so that
    // a small write is a copy and not a call into the string.
    mutable std::string mOut;
    size_t mUsed = 0;
    std::string_view mIn;
    size_t mPos = 0;
};

// The primitives are inline: a script of a million commands calls them
// several million times. Texts longer than 254 bytes take the calls.

inline void CArchive::PutLittleEndian(char* out, uint32_t value, int bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, static_cast<size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline uint32_t CArchive::GetLittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, static_cast<size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
    }
    return value;
}

inline char* CArchive::Extend(size_t count) {
    if (mOut.size() - mUsed < count) Grow(count);
    char* p = mOut.data() + mUsed;
    mUsed += count;
    return p;
}

inline void CArchive::WriteWord(int32_t value) {
    PutLittleEndian(Extend(4), static_cast<uint32_t>(value), 4);
}

inline void CArchive::WriteString(std::string_view text) {
    const size_t n = text.size();
    if (n > format::kMaxShortLength) {
        WriteLongString(text);
        return;
    }
    char* out = Extend(1 + n);
    *out = static_cast<char>(n);
    if (n != 0) std::memcpy(out + 1, text.data(), n);
}

inline const unsigned char* CArchive::Take(size_t count) {
    if (count > mIn.size() - mPos) ThrowEndOfFile();
    const auto* p = reinterpret_cast<const unsigned char*>(mIn.data()) + mPos;
    mPos += count;
    return p;
}

inline int32_t CArchive::ReadWord() { return static_cast<int32_t>(GetLittleEndian(Take(4), 4)); }

inline std::string_view CArchive::ReadString() {
    size_t n = *Take(1);
    if (n == format::kLongLengthMarker) n = ReadLongLength();
    return {reinterpret_cast<const char*>(Take(n)), n};
}

}  // namespace tarn
