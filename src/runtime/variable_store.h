// CVariableStore: the script's named texts.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn {

class MessageSink;

inline constexpr std::string_view kEmptyNameMessage = "Variable name cannot be empty";
inline constexpr std::string_view kBadNameMessage =
    "Variable name  must not include any ':' or ']' characters";

// A variable name is any text without ':' and ']'; empty passes only when
// not required. With a sink, a failure is shown as a warning.
bool CheckName(std::string_view name, MessageSink* messages, bool required);

class CVariableStore {
  public:
    // The value, or `fallback` when no variable has that name.
    std::string GetValue(std::string_view name, std::string_view fallback = {}) const;
    // Null when no variable has that name.
    const std::string* Find(std::string_view name) const;
    // Creates the variable if needed; the name is not checked.
    void SetValue(std::string_view name, std::string_view value);
    // Makes a valid name exist (empty when new); invalid names are ignored.
    void Declare(std::string_view name);
    void ClearValues();

    bool Empty() const { return mValues.empty(); }
    size_t Size() const { return mValues.size(); }
    // Every name, sorted byte-wise (the store itself has no order).
    std::vector<std::string> SortedNames() const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> mValues;
};

}  // namespace tarn
