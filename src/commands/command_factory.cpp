/*
 * Makes a command from its tag through the table of types, or throws with the tag in a printable
 * form.
 */
#include "commands/command_factory.h"

#include "commands/command_types.h"
#include "model/archive.h"
#include "model/base_cmd.h"

namespace tarn {

namespace {

std::string Printable(std::string_view tag) {
    std::string out;
    // Cuts the tag at 40 bytes, so a damaged file cannot flood the message. The unsigned type
    // keeps both digit indexes within 0 to 15: a line feed becomes \x0A.
    for (unsigned char c : tag.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

[[noreturn, gnu::noinline]] void ThrowUnknownTag(std::string_view tag) {
    throw ArchiveError(ArchiveError::Kind::BadFormat,
                       "unknown command type \"" + Printable(tag) + "\"");
}

}  // namespace

std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag) {
    const CommandType* const type = FindCommandType(tag);
    if (type == nullptr) ThrowUnknownTag(tag);
    return type->make();
}

}  // namespace tarn
