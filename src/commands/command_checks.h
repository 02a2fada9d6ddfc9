// What the checks without running know of each command type: the fields
// its dialog refuses on OK, the texts it expands when it runs and the
// variables it sets.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class CBaseCmd;
struct FieldRule;

struct FieldCheck {
    const FieldRule* rule;
    const std::string& (*value)(const CBaseCmd&);
};

struct CommandChecks {
    using Collect = void (*)(const CBaseCmd&, std::vector<std::string_view>&);

    std::string_view tag;
    std::span<const FieldCheck> fields;  // in the dialog's order
    // Appends the texts the command expands (each line of a list loop's
    // list on its own), leaving out fields its action does not use; null
    // when it expands none.
    Collect texts;
    // Appends the names of the variables it may set, empty ones left out;
    // null when it sets none.
    Collect names;
};

// The row of `command`'s type; null for a type without checks (Comment,
// Exit, the root).
const CommandChecks* ChecksOf(const CBaseCmd& command);

}  // namespace tarn
