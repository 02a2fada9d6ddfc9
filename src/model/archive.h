// The archive: words and length-prefixed strings over a memory buffer,
// open either for storing or for loading.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

    // Storing: everything written so far.
    const std::string& Bytes() const { return mOut; }
    std::string TakeBytes() { return std::move(mOut); }
    // Loading: how far reading has come.
    size_t Position() const { return mPos; }

private:
    const unsigned char* Take(size_t count);

    bool mLoading;
    std::string mOut;
    std::string_view mIn;
    size_t mPos = 0;
};

}  // namespace tarn
