#include "formats/json_properties.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "formats/script_json.h"

namespace tarn {

namespace {

// Lead bytes of multi-byte UTF-8 sequences with the range allowed for the
// byte after them (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF). The JSON reader accepts exactly these.
struct Utf8Lead {
    unsigned char first;
    unsigned char last;
    // Counts the lead byte too.
    size_t length;
    // Only the second byte's range depends on the lead: E0 80 80 is overlong and fails as 80 is
    // below A0, and ED A0 80, a surrogate, fails as A0 is above 9F.
    unsigned char secondMin;
    unsigned char secondMax;
};
constexpr std::array<Utf8Lead, 8> kUtf8Leads{{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

bool IsContinuation(unsigned char byte, unsigned char min, unsigned char max) {
    return byte >= min && byte <= max;
}

// Whether every byte is below 0x80, most texts' case: read a word at a
// time, the last word overlapping the one before, so that no text ends in a
// loop over its last bytes.
bool IsAscii(std::string_view text) {
    const auto word = [&text](size_t at, auto zero) {
        decltype(zero) value;
        std::memcpy(&value, text.data() + at, sizeof value);
        return value;
    };
    constexpr uint64_t kHighs = 0x8080808080808080;
    const size_t size = text.size();
    if (size >= sizeof(uint64_t)) {
        uint64_t bits = word(size - sizeof(uint64_t), uint64_t{});
        for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t)) {
            bits |= word(at, uint64_t{});
        }
        return (bits & kHighs) == 0;
    }
    if (size >= sizeof(uint32_t)) {
        const uint32_t bits = word(0, uint32_t{}) | word(size - sizeof(uint32_t), uint32_t{});
        return (bits & static_cast<uint32_t>(kHighs)) == 0;
    }
    unsigned bits = 0;
    for (const char byte : text) bits |= static_cast<unsigned char>(byte);
    return bits < 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    if (IsAscii(text)) return true;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Lead* form = nullptr;
        for (const Utf8Lead& candidate : kUtf8Leads) {
            if (lead >= candidate.first && lead <= candidate.last) form = &candidate;
        }
        if (form == nullptr || text.size() - i < form->length) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (!IsContinuation(second, form->secondMin, form->secondMax)) return false;
        for (size_t k = 2; k < form->length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]), 0x80, 0xBF)) return false;
        }
        i += form->length;
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Taken as unsigned char, since a negative char would shift to a negative index. E9 gives
    // digits 14 and 9, "e9".
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False when `hex` is not an even number of hexadecimal digits.
bool FromHex(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        // The bytes decoded so far stay in the output on failure, so a caller must not use it
        // then.
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

using Kind = JsonFragment::Kind;

class FragmentReader : public PropertyVisitor {
  public:
    FragmentReader(JsonFragment& fragment, size_t object, const JsonPlace& place)
        : mFragment(fragment), mObject(object), mPlace(place) {}

    void Word(const char* name, int32_t& value) override {
        const size_t at = mFragment.Take(mObject, name);
        if (at == JsonFragment::kNone) return;
        const JsonFragment::Node& json = mFragment[at];
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
        if (json.kind == Kind::Unsigned) {
            // Compared at full width before the cast: 2147483648 is refused here instead of
            // wrapping to a negative number.
            if (json.unsignedValue > kMax) Fail(name, "is outside the 32-bit range");
            value = static_cast<int32_t>(json.unsignedValue);
        } else if (json.kind == Kind::Negative) {
            if (json.negative < kMin) Fail(name, "is outside the 32-bit range");
            value = static_cast<int32_t>(json.negative);
        } else {
            Fail(name, "must be an integer");
        }
    }

    void Text(const char* name, std::string& value) override {
        const size_t at = mFragment.Take(mObject, name);
        if (at == JsonFragment::kNone) return;
        JsonFragment::Node& json = mFragment[at];
        if (json.kind == Kind::String) {
            value = std::move(json.text);  // each node is read once
            return;
        }
        const bool hexForm = json.kind == Kind::Object && mFragment.HasOneMember(at) &&
                             mFragment[at + 1].key.Is(kHexKey) &&
                             mFragment[at + 1].kind == Kind::String;
        if (!hexForm) Fail(name, "must be a string or {\"hex\": \"<hexadecimal digits>\"}");
        if (!FromHex(mFragment[at + 1].text, value)) {
            Fail(name, "has a \"hex\" that is not an even number of hexadecimal digits");
        }
    }

    void Record(const char* name, PropertyRecord& value) override {
        const size_t at = mFragment.Take(mObject, name);
        if (at == JsonFragment::kNone) return;
        if (mFragment[at].kind != Kind::Object) Fail(name, "must be an object");
        // The new place points to the outer one, which lives on the stack of a caller until this
        // call returns. Unknown keys inside the nested object are refused by that call, since this
        // reader sees only its own members.
        PropertiesFromJson(mFragment, at, value, JsonPlace{&mPlace, name, 0});
    }

    // Raises for the first key that no property took.
    void RejectUnknownKeys() const {
        const size_t at = mFragment.FirstNotTaken(mObject);
        if (at != JsonFragment::kNone) {
            throw ScriptJsonError(Describe(mPlace) + ": unknown property " +
                                  Quoted(mFragment[at].key.Text()));
        }
    }

  private:
    [[noreturn]] void Fail(const char* name, std::string_view problem) const {
        throw ScriptJsonError(Describe(mPlace) + ": property " + Quoted(name) + " " +
                              std::string(problem));
    }

    JsonFragment& mFragment;
    size_t mObject;
    // Kept by reference, like the fragment, so both must outlive the reader.
    const JsonPlace& mPlace;
};

}  // namespace

Json TextToJson(const std::string& text) {
    // An empty text counts as valid and stays a plain string; a lone byte E9 becomes an object
    // holding "e9" under kHexKey.
    if (IsValidUtf8(text)) return text;
    return Json{{kHexKey, ToHex(text)}};
}

// Works from the outermost place inwards: property "b" inside command 3 of type "A" gives command
// 3 ("A"): property "b". Position 0 without an outer place gives the bare name.
std::string Describe(const JsonPlace& place) {
    if (place.outer != nullptr) return Describe(*place.outer) + ": property " + Quoted(place.name);
    if (place.position == 0) return std::string(place.name);
    return "command " + std::to_string(place.position) + " (" + Quoted(place.name) + ")";
}

void PropertiesFromJson(JsonFragment& fragment, size_t object, PropertyRecord& record,
                        const JsonPlace& place) {
    FragmentReader reader(fragment, object, place);
    // Values are stored as they are visited, so when a later one raises, the record is left partly
    // filled.
    record.VisitProperties(reader);
    reader.RejectUnknownKeys();
}

}  // namespace tarn
