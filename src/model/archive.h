// The archive: words and length-prefixed strings over a memory buffer,
// open either for storing or for loading.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/same_bytes.h"

namespace tarn {

// A failed load. The whole load is abandoned when one is raised.
class ArchiveError : public std::runtime_error {
  public:
    // SourceFault: the bytes could not be read (ByteSource), so nothing can
    // be said of the file itself.
    enum class Kind { EndOfFile, BadFormat, SourceFault };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), mKind(kind) {}
    Kind kind() const { return mKind; }

  private:
    Kind mKind;
};

// Takes stored bytes on, a piece at a time and in order.
using ByteSink = std::function<void(std::string_view bytes)>;

// Hands bytes to load a piece at a time: up to `room` bytes into `to`, and
// how many (0 at the end), or -1 when the rest cannot be read.
using ByteSource = std::function<ptrdiff_t(char* to, size_t room)>;

class Archive {
  public:
    // Storing: bytes are appended to an internal buffer.
    Archive();
    // Storing: the buffer is handed to `sink` each time it holds a piece's
    // worth, and by Flush, so that a long script is never in memory whole.
    explicit Archive(ByteSink sink);
    // Loading: reads the given bytes, which must outlive the archive. Tagged
    // records are made by `factory`; without one, a tagged record is
    // refused (BadFormat).
    explicit Archive(std::string_view bytes, CommandFactory factory = nullptr);
    // Loading: `head`, then the bytes of `source` as they are needed, held
    // in a window of a few hundred KiB: the file need not be in memory
    // whole, and a text longer than the window goes from the source to its
    // value through it, copied once. A fault of the source raises
    // ArchiveError (SourceFault). `expected` is how many bytes the source
    // should hand on (a file's size), which a long text reserves at most.
    Archive(std::string head, ByteSource source, uint64_t expected, CommandFactory factory);

    bool IsLoading() const { return mLoading; }

    void WriteWord(int32_t value);
    void WriteString(std::string_view text);

    int32_t ReadWord();
    // The returned view points into the loaded bytes, and stays valid until
    // the next read.
    std::string_view ReadString();
    // The same string as the value of `text`.
    void ReadText(std::string& text);
    // Makes the next `count` bytes readable in place (InPlaceReader), as far
    // as there are that many.
    void LookAhead(size_t count);

    // Loading: reads items in place, for a reader that expects many short
    // items in a row (the pair lists) and would otherwise pay a call or a
    // store into the archive for each. Never throws: a Take that does not
    // find its item in its shortest encoding takes nothing and returns
    // false, and the caller leaves the rest to the archive's own reads,
    // after Commit has handed the position back.
    class InPlaceReader;

    // Storing: everything written so far, until the next write.
    const std::string& Bytes() const;
    std::string TakeBytes();
    // Storing to a sink: hands it what the buffer still holds.
    void Flush();
    // Loading: how far reading has come.
    size_t Position() const { return mDropped + mPos; }
    // Loading: a new command for a record's type tag.
    std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag) const;

  private:
    // Storing: room for `count` more bytes at the end of what was written.
    char* Extend(size_t count);
    void Grow(size_t count);
    void WriteLongString(std::string_view text);
    static void PutLittleEndian(char* out, uint32_t value, int bytes);

    const unsigned char* Take(size_t count);
    // Fewer than `count` bytes are left in mIn: moves them to the window's
    // start and reads on from the source until there are. False when there
    // is no source or it ends first.
    [[gnu::noinline]] bool FillTo(size_t count);
    [[gnu::noinline]] void ReadLongText(std::string& text, size_t length);
    [[noreturn]] static void ThrowEndOfFile();
    // After the marker byte: the 16-bit length, or the 32-bit one after it.
    size_t ReadLongLength();
    static uint32_t GetLittleEndian(const unsigned char* p, int bytes);

    bool mLoading;
    // Storing: mOut's size runs ahead of mUsed, the bytes written, so that
    // a small write is a copy and not a call into the string.
    mutable std::string mOut;
    size_t mUsed = 0;
    ByteSink mSink;
    std::string_view mIn;
    size_t mPos = 0;
    CommandFactory mFactory = nullptr;
    // Loading from a source: mIn is the part of mWindow read so far, and
    // mDropped the bytes of the source before it.
    ByteSource mSource;
    std::string mWindow;
    size_t mDropped = 0;
    uint64_t mExpectedLeft = 0;
};

class Archive::InPlaceReader {
  public:
    explicit InPlaceReader(Archive& ar) : mAr(ar) { Reload(); }

    // Exactly these bytes (a known string in its encoded form).
    bool TakeBytes(std::string_view bytes);
    // These bytes, then a word.
    bool TakeWordAfter(std::string_view bytes, int32_t& value);
    // These bytes, then a string with a one-byte length prefix.
    bool TakeShortStringAfter(std::string_view bytes, std::string_view& text);
    // A string with a one-byte length prefix.
    bool TakeShortString(std::string_view& text);

    // The next `count` bytes, or null when fewer are left; Skip takes them.
    const char* Peek(size_t count) const {
        return count <= static_cast<size_t>(mEnd - mAt) ? mAt : nullptr;
    }
    void Skip(size_t count) { mAt += count; }
    // The word stored at `bytes`.
    static int32_t WordAt(const char* bytes) {
        return static_cast<int32_t>(
            GetLittleEndian(reinterpret_cast<const unsigned char*>(bytes), kWordSize));
    }

    // Hands the position to the archive, and takes it back after the
    // archive's own reads.
    void Commit() { mAr.mPos = static_cast<size_t>(mAt - mBegin); }
    void Reload();

  private:
    static constexpr size_t kWordSize = 4;

    // The next `count` bytes when they begin with `bytes`, else null.
    const char* Starting(std::string_view bytes, size_t count) const {
        if (count > static_cast<size_t>(mEnd - mAt)) return nullptr;
        return SameBytes({mAt, bytes.size()}, bytes) ? mAt : nullptr;
    }

    Archive& mAr;
    const char* mBegin = nullptr;
    const char* mAt = nullptr;
    const char* mEnd = nullptr;
};

// The primitives are inline: a script of a million commands calls them
// several million times. Texts longer than 254 bytes take the calls.

inline void Archive::PutLittleEndian(char* out, uint32_t value, int bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, static_cast<size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline uint32_t Archive::GetLittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, static_cast<size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
    }
    return value;
}

inline char* Archive::Extend(size_t count) {
    if (mOut.size() - mUsed < count) Grow(count);
    char* p = mOut.data() + mUsed;
    mUsed += count;
    return p;
}

inline void Archive::WriteWord(int32_t value) {
    PutLittleEndian(Extend(4), static_cast<uint32_t>(value), 4);
}

inline void Archive::WriteString(std::string_view text) {
    const size_t n = text.size();
    if (n > format::kMaxShortLength) {
        WriteLongString(text);
        return;
    }
    char* out = Extend(1 + n);
    *out = static_cast<char>(n);
    if (n != 0) std::memcpy(out + 1, text.data(), n);
}

inline const unsigned char* Archive::Take(size_t count) {
    if (count > mIn.size() - mPos && !FillTo(count)) ThrowEndOfFile();
    const auto* p = reinterpret_cast<const unsigned char*>(mIn.data()) + mPos;
    mPos += count;
    return p;
}

inline int32_t Archive::ReadWord() { return static_cast<int32_t>(GetLittleEndian(Take(4), 4)); }

inline std::string_view Archive::ReadString() {
    size_t n = *Take(1);
    if (n == format::kLongLengthMarker) n = ReadLongLength();
    return {reinterpret_cast<const char*>(Take(n)), n};
}

inline void Archive::ReadText(std::string& text) {
    size_t n = *Take(1);
    if (n == format::kLongLengthMarker) n = ReadLongLength();
    if (n > mIn.size() - mPos && mSource) {
        ReadLongText(text, n);
        return;
    }
    // The library's memcpy: inlined, the copy became a rep movs, whose
    // start-up costs more than the short texts it copies.
    if (n == 0) {
        text.clear();
    } else {
        text.assign(reinterpret_cast<const char*>(Take(n)), n);
    }
}

inline void Archive::LookAhead(size_t count) {
    if (count > mIn.size() - mPos) FillTo(count);
}

inline void Archive::InPlaceReader::Reload() {
    mBegin = mAr.mIn.data();
    mAt = mBegin + mAr.mPos;
    mEnd = mBegin + mAr.mIn.size();
}

inline bool Archive::InPlaceReader::TakeBytes(std::string_view bytes) {
    if (Starting(bytes, bytes.size()) == nullptr) return false;
    mAt += bytes.size();
    return true;
}

inline bool Archive::InPlaceReader::TakeWordAfter(std::string_view bytes, int32_t& value) {
    const char* const at = Starting(bytes, bytes.size() + kWordSize);
    if (at == nullptr) return false;
    value = WordAt(at + bytes.size());
    mAt = at + bytes.size() + kWordSize;
    return true;
}

inline bool Archive::InPlaceReader::TakeShortStringAfter(std::string_view bytes,
                                                         std::string_view& text) {
    const char* const at = Starting(bytes, bytes.size() + 1);
    if (at == nullptr) return false;
    mAt += bytes.size();
    if (TakeShortString(text)) return true;
    mAt = at;
    return false;
}

inline bool Archive::InPlaceReader::TakeShortString(std::string_view& text) {
    if (mAt == mEnd) return false;
    const size_t n = static_cast<unsigned char>(*mAt);
    if (n == format::kLongLengthMarker || n > static_cast<size_t>(mEnd - mAt) - 1) return false;
    text = {mAt + 1, n};
    mAt += 1 + n;
    return true;
}

}  // namespace tarn
