#include "platform/dos_attributes.h"

#include <charconv>
#include <cstdio>

namespace tarn::platform {

namespace {

// Samba's record versions (its xattr_DosInfo union) and, for versions 3 and
// up, the flag that says the attribute field is valid.
constexpr uint16_t kCompatVersion = 0xFFFF;
constexpr uint32_t kAttribValid = 0x1;

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

size_t AlignUp(size_t offset, size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

bool ParseHexText(std::string_view text, uint32_t& attributes) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, attributes, 16);
    return error == std::errc() && stop == end;
}

// The binary record that follows the hex text: a 16-bit version aligned to
// 2, the same value again as the union's tag, then the record aligned to 4.
bool ParseBinaryRecord(std::string_view value, size_t offset, uint32_t& attributes) {
    offset = AlignUp(offset, 2);
    if (offset + 4 > value.size()) return false;
    const uint32_t version = LittleEndian(value, offset, 2);
    if (LittleEndian(value, offset + 2, 2) != version) return false;
    offset = AlignUp(offset + 4, 4);
    const auto field = [&](size_t index, uint32_t& out) {
        if (offset + 4 * (index + 1) > value.size()) return false;
        out = LittleEndian(value, offset + 4 * index, 4);
        return true;
    };
    uint32_t validFlags = 0;
    switch (version) {
        case kCompatVersion:
        case 1:
            return field(0, attributes);
        case 2:
            return field(1, attributes);  // after a flags word
        case 3:
        case 4:
        case 5:
            return field(0, validFlags) && (validFlags & kAttribValid) != 0 && field(1, attributes);
        default:
            return false;
    }
}

}  // namespace

std::string EncodeDosAttrib(uint32_t attributes) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", attributes);
    return std::string(text, static_cast<size_t>(length) + 1);  // with the NUL
}

bool DecodeDosAttrib(std::string_view value, uint32_t& attributes) {
    const size_t nul = value.find('\0');
    const std::string_view hex = value.substr(0, nul);
    if (nul != std::string_view::npos && nul + 1 < value.size() &&
        ParseBinaryRecord(value, nul + 1, attributes)) {
        return true;
    }
    return ParseHexText(hex, attributes);
}

}  // namespace tarn::platform
