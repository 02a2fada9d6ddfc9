// What a property dialog requires of a field before its OK closes it. The
// dialogs refuse with these rules and `tarn-cli check` applies the same
// ones to the values a script file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

enum class FieldNeed : uint8_t {
    Text,          // any text but the empty one
    Name,          // a variable name (CheckName), not empty
    OptionalName,  // a variable name or nothing
};

struct FieldRule {
    FieldNeed need;
    const char* refusal;  // what the dialog says about an empty Text field
    const char* what;     // how a problem names the field

    constexpr bool Required() const { return need != FieldNeed::OptionalName; }
};

// Whether `value` keeps `rule`.
bool Passes(const FieldRule& rule, std::string_view value);
// What is wrong with `value`, for a list of problems; empty when it passes.
std::string FieldProblem(const FieldRule& rule, std::string_view value);

inline constexpr FieldRule kAlertVariableRule{FieldNeed::OptionalName, nullptr,
                                              "the answer variable"};
inline constexpr FieldRule kAssignVariableRule{FieldNeed::Name, nullptr, "the variable"};
inline constexpr FieldRule kFileActionSourceRule{FieldNeed::Text, "Please enter a name",
                                                 "the source"};
inline constexpr FieldRule kFileInfoVariableRule{FieldNeed::Name, nullptr, "the result variable"};
inline constexpr FieldRule kFileInfoItemRule{FieldNeed::Text, "Please enter a name", "the item"};
inline constexpr FieldRule kLoopVariableRule{FieldNeed::Name, nullptr, "the loop variable"};
inline constexpr FieldRule kExitCodeVariableRule{FieldNeed::OptionalName, nullptr,
                                                 "the exit-code variable"};
inline constexpr FieldRule kRunCommandRule{FieldNeed::Text, "Please enter a command",
                                           "the command line"};
inline constexpr FieldRule kRegAccessKeyRule{FieldNeed::Text, "Please enter a key", "the key"};
inline constexpr FieldRule kSysInfoVariableRule{FieldNeed::Name, nullptr, "the result variable"};
inline constexpr FieldRule kWriteFileRule{FieldNeed::Text, "Please enter a filename",
                                          "the file name"};

}  // namespace tarn
