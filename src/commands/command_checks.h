// What the checks without running know of each command type: the fields
// its dialog refuses on OK, the texts it expands when it runs and the
// variables it sets. Each class defines its own beside its code, and its row
// of the command-type table points at them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class CBaseCmd;
struct FieldRule;
struct TableRow;

struct FieldCheck {
    const FieldRule* rule;
    const std::string& (*value)(const CBaseCmd&);
};

struct CommandChecks {
    using Collect = void (*)(const CBaseCmd&, std::vector<std::string_view>&);

    std::span<const FieldCheck> fields;  // in the dialog's order
    // Appends the texts the command expands (each line of a list loop's
    // list on its own), leaving out fields its action does not use; null
    // when it expands none.
    Collect texts = nullptr;
    // Appends the names of the variables it may set, empty ones left out;
    // null when it sets none.
    Collect names = nullptr;
};

// The checks of a type that has none (Comment, Exit, the root).
extern const CommandChecks kNoChecks;

namespace checks {

template <typename>
struct MemberClass;
template <typename Class, typename Type>
struct MemberClass<Type Class::*> {
    using type = Class;
};

// The text field `Member` of `command`, which is of the class that declares
// it or of one derived from it.
template <auto Member>
const std::string& FieldOf(const CBaseCmd& command) {
    using Class = typename MemberClass<decltype(Member)>::type;
    return static_cast<const Class&>(command).*Member;
}

inline void AppendNonEmpty(std::vector<std::string_view>& out, std::string_view text) {
    if (!text.empty()) out.push_back(text);
}

// A Collect of the non-empty text fields `Members`.
template <auto... Members>
void Fields(const CBaseCmd& command, std::vector<std::string_view>& out) {
    (AppendNonEmpty(out, FieldOf<Members>(command)), ...);
}

template <auto Member>
constexpr FieldCheck Check(const FieldRule& rule) {
    return {&rule, &FieldOf<Member>};
}

// Whether the action `action` of `table` uses a field of `usage`: a field
// its action does not use is not read; an unknown action's row is missing,
// and then every field counts.
bool ActionUses(std::span<const TableRow> table, int32_t action, int32_t usage);

}  // namespace checks

}  // namespace tarn
