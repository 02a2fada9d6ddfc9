// Any record's properties (a command, the root, a condition) as a JSON
// object and back, driven by the record's own VisitProperties.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "formats/json_fragment.h"
#include "model/property.h"

namespace tarn {

// Keeps keys in the order they were added, so objects list properties in
// pair order.
using Json = nlohmann::ordered_json;

// A text as a JSON string when it is valid UTF-8, else as {"hex": "..."}
// of its bytes.
Json TextToJson(const std::string& text);

// A record is an object of {key: value} in pair order: words as integers,
// texts as strings when they are valid UTF-8 and as {"hex": "..."} of their
// bytes otherwise, nested records as objects of their own.
inline constexpr std::string_view kHexKey = "hex";
bool IsValidUtf8(std::string_view text);
// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

// Where a record was read, spelled out only for a message: the settings, a
// command (its position from 1 and its type), or a property of another.
struct JsonPlace {
    const JsonPlace* outer = nullptr;  // for a property
    std::string_view name;             // "settings", the type, or the property
    size_t position = 0;               // of a command
};
std::string Describe(const JsonPlace& place);

// Sets the properties that the object at `object` of `fragment` names; the
// others keep their values. Unknown keys and values of the wrong kind raise
// ScriptJsonError, whose message starts with the place.
void PropertiesFromJson(JsonFragment& fragment, size_t object, PropertyRecord& record,
                        const JsonPlace& place);

}  // namespace tarn
