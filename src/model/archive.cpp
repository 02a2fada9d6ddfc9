#include "model/archive.h"

#include <algorithm>

#include "model/base_cmd.h"

namespace tarn {

namespace {
// The buffer's size runs at most this far ahead of what was written.
constexpr size_t kGrowStep = 64 * 1024;
// What a buffer with a sink holds before it is handed on: large enough
// that a write per piece costs nothing, small enough to stay in the cache.
constexpr size_t kSinkPiece = 1024 * 1024;
}  // namespace

Archive::Archive() : mLoading(false) {}

Archive::Archive(ByteSink sink) : mLoading(false), mSink(std::move(sink)) {}

Archive::Archive(std::string_view bytes, CommandFactory factory)
    : mLoading(true), mIn(bytes), mFactory(factory) {}

std::unique_ptr<CBaseCmd> Archive::CreateCommand(std::string_view tag) const {
    if (mFactory == nullptr) {
        throw ArchiveError(ArchiveError::Kind::BadFormat, "no command may be loaded here");
    }
    return mFactory(tag);
}

// The capacity doubles, but the size (which the string fills with zeros)
// grows in steps, so no page is touched long before it is written.
void Archive::Grow(size_t count) {
    if (mSink && mUsed + count > kSinkPiece) {
        Flush();
        if (mOut.size() >= count) return;
    }
    const size_t needed = mUsed + count;
    if (needed > mOut.capacity()) mOut.reserve(std::max(needed, 2 * mOut.capacity()));
    mOut.resize(std::min(mOut.capacity(), std::max(needed, mUsed + kGrowStep)));
}

void Archive::WriteLongString(std::string_view text) {
    const size_t n = text.size();
    char* out = nullptr;
    if (n <= format::kMaxMediumLength) {
        out = Extend(3 + n);
        out[0] = static_cast<char>(format::kLongLengthMarker);
        PutLittleEndian(out + 1, static_cast<uint32_t>(n), 2);
        out += 3;
    } else {
        if (n > UINT32_MAX) {
            throw ArchiveError(ArchiveError::Kind::BadFormat, "a text is longer than 4 GiB");
        }
        out = Extend(7 + n);
        out[0] = static_cast<char>(format::kLongLengthMarker);
        PutLittleEndian(out + 1, format::kHugeLengthMarker, 2);
        PutLittleEndian(out + 3, static_cast<uint32_t>(n), 4);
        out += 7;
    }
    std::memcpy(out, text.data(), n);
}

const std::string& Archive::Bytes() const {
    mOut.resize(mUsed);
    return mOut;
}

void Archive::Flush() {
    if (mUsed != 0) mSink(std::string_view(mOut.data(), mUsed));
    mUsed = 0;
}

std::string Archive::TakeBytes() {
    mOut.resize(mUsed);
    std::string bytes = std::move(mOut);
    mOut.clear();
    mUsed = 0;
    return bytes;
}

size_t Archive::ReadLongLength() {
    const size_t n = GetLittleEndian(Take(2), 2);
    return n == format::kHugeLengthMarker ? GetLittleEndian(Take(4), 4) : n;
}

void Archive::ThrowEndOfFile() {
    throw ArchiveError(ArchiveError::Kind::EndOfFile, "the file ends too early");
}

}  // namespace tarn
