#include "model/archive.h"

#include <algorithm>

#include "model/base_cmd.h"
#include "model/fresh_pages.h"

namespace tarn {

namespace {
// The buffer's size runs at most this far ahead of what was written.
constexpr size_t kGrowStep = 64 * 1024;
// What a buffer with a sink holds before it is handed on: large enough
// that a write per piece costs nothing, small enough to stay in the cache.
constexpr size_t kSinkPiece = 1024 * 1024;
// A source's window: large enough that a read per window costs nothing,
// small enough to stay in the cache.
constexpr size_t kWindowSize = 256 * 1024;
}  // namespace

Archive::Archive() : mLoading(false) {}

Archive::Archive(ByteSink sink) : mLoading(false), mSink(std::move(sink)) {}

Archive::Archive(std::string_view bytes, CommandFactory factory)
    : mLoading(true), mIn(bytes), mFactory(factory) {}

Archive::Archive(std::string head, ByteSource source, uint64_t expected, CommandFactory factory)
    : mLoading(true),
      mFactory(factory),
      mSource(std::move(source)),
      mWindow(std::move(head)),
      mExpectedLeft(expected > mWindow.size() ? expected - mWindow.size() : 0) {
    const size_t used = mWindow.size();
    if (used < kWindowSize) mWindow.resize(kWindowSize);
    mIn = {mWindow.data(), used};
}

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

bool Archive::FillTo(size_t count) {
    if (!mSource) return false;
    size_t left = mIn.size() - mPos;
    std::memmove(mWindow.data(), mIn.data() + mPos, left);
    mDropped += mPos;
    mPos = 0;
    mIn = {mWindow.data(), left};
    while (left < count) {
        // Only an item longer than the window grows it, as its bytes come.
        if (left == mWindow.size()) mWindow.resize(2 * mWindow.size());
        const ptrdiff_t got = mSource(mWindow.data() + left, mWindow.size() - left);
        if (got < 0) throw ArchiveError(ArchiveError::Kind::SourceFault, "the file cannot be read");
        if (got == 0) return false;
        left += static_cast<size_t>(got);
        mExpectedLeft -= std::min<uint64_t>(mExpectedLeft, static_cast<uint64_t>(got));
        mIn = {mWindow.data(), left};
    }
    return true;
}

// A text the window does not hold: what it holds, then window after window.
// Its room is reserved at once, but never more than the source should still
// hand on, so that a damaged length takes no more memory than the file.
void Archive::ReadLongText(std::string& text, size_t length) {
    text.clear();
    text.reserve(
        static_cast<size_t>(std::min<uint64_t>(length, (mIn.size() - mPos) + mExpectedLeft)));
    PopulateFreshPages(text.data(), text.capacity());
    for (;;) {
        const size_t part = std::min(length - text.size(), mIn.size() - mPos);
        text.append(mIn.data() + mPos, part);
        mPos += part;
        if (text.size() == length) return;
        if (!FillTo(1)) ThrowEndOfFile();
    }
}

size_t Archive::ReadLongLength() {
    const size_t n = GetLittleEndian(Take(2), 2);
    return n == format::kHugeLengthMarker ? GetLittleEndian(Take(4), 4) : n;
}

void Archive::ThrowEndOfFile() {
    throw ArchiveError(ArchiveError::Kind::EndOfFile, "the file ends too early");
}

}  // namespace tarn
