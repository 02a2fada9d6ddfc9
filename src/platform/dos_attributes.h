// The attribute word of files and folders, and the form in which hidden,
// system and archive are kept in the extended attribute user.DOSATTRIB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::platform {

inline constexpr uint32_t ATTR_READONLY = 0x01;
inline constexpr uint32_t ATTR_HIDDEN = 0x02;
inline constexpr uint32_t ATTR_SYSTEM = 0x04;
inline constexpr uint32_t ATTR_DIRECTORY = 0x10;
inline constexpr uint32_t ATTR_ARCHIVE = 0x20;
inline constexpr uint32_t ATTR_NORMAL = 0x80;

// The bits that the file's mode carries (read-only, directory) or that only
// stand for "no other bit" (normal); the stored value holds all the others.
inline constexpr uint32_t kModeBits = ATTR_READONLY | ATTR_DIRECTORY | ATTR_NORMAL;

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

// The stored value as Samba writes its oldest form and every Samba version
// and Wine read: "0x%x" and a NUL.
std::string EncodeDosAttrib(uint32_t attributes);

// The attributes of a stored value: Samba's binary forms (the hex text, a
// version, and a record whose attribute field is valid) or the hex text
// alone. False when the value is neither.
bool DecodeDosAttrib(std::string_view value, uint32_t& attributes);

}  // namespace tarn::platform
