#include "model/archive.h"

#include "model/file_format.h"

namespace tarn {

namespace {

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

uint32_t ReadLittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<uint32_t>(p[i]) << (8 * i);
    }
    return value;
}

}  // namespace

CArchive::CArchive() : mLoading(false) {}

CArchive::CArchive(std::string_view bytes) : mLoading(true), mIn(bytes) {}

void CArchive::WriteWord(int32_t value) {
    AppendLittleEndian(mOut, static_cast<uint32_t>(value), 4);
}

void CArchive::WriteString(std::string_view text) {
    const size_t n = text.size();
    if (n <= format::kMaxShortLength) {
        mOut.push_back(static_cast<char>(n));
    } else if (n <= format::kMaxMediumLength) {
        mOut.push_back(static_cast<char>(format::kLongLengthMarker));
        AppendLittleEndian(mOut, static_cast<uint32_t>(n), 2);
    } else {
        if (n > UINT32_MAX) {
            throw ArchiveError(ArchiveError::Kind::BadFormat, "a text is longer than 4 GiB");
        }
        mOut.push_back(static_cast<char>(format::kLongLengthMarker));
        AppendLittleEndian(mOut, format::kHugeLengthMarker, 2);
        AppendLittleEndian(mOut, static_cast<uint32_t>(n), 4);
    }
    mOut.append(text);
}

const unsigned char* CArchive::Take(size_t count) {
    if (count > mIn.size() - mPos) {
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "the file ends too early");
    }
    const auto* p = reinterpret_cast<const unsigned char*>(mIn.data()) + mPos;
    mPos += count;
    return p;
}

int32_t CArchive::ReadWord() { return static_cast<int32_t>(ReadLittleEndian(Take(4), 4)); }

std::string_view CArchive::ReadString() {
    size_t n = *Take(1);
    if (n == format::kLongLengthMarker) {
        n = ReadLittleEndian(Take(2), 2);
        if (n == format::kHugeLengthMarker) {
            n = ReadLittleEndian(Take(4), 4);
        }
    }
    const auto* p = Take(n);
    return {reinterpret_cast<const char*>(p), n};
}

}  // namespace tarn
