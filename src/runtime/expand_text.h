// Text expansion: [name] references, the [[] escape and the built-ins.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class CVariableStore;

struct ExpansionContext {
    const CVariableStore& variables;
    std::string_view version;  // the root's mVersion.Version
    std::string_view title;    // the document's title
    std::time_t (*now)(std::time_t*) = &std::time;
};

// Limits that keep every expansion finite, whatever the variables hold: a
// reference to a variable whose value is being expanded already yields the
// empty text, at most kMaxVariableExpansions values are expanded per call
// (later references yield the empty text), and the result is cut at
// kMaxExpandedLength bytes.
inline constexpr size_t kMaxVariableExpansions = 1'000'000;
inline constexpr size_t kMaxExpandedLength = 16u << 20;

std::string ExpandText(std::string_view text, const ExpansionContext& context);
// The same into `result`, whose buffer is reused. `result` may be the value
// of a variable of the store, one the text refers to included: the value is
// read before it is replaced.
void ExpandTextInto(std::string_view text, const ExpansionContext& context, std::string& result);

// A reference to a variable: "[NAME]", or "[:sh:NAME]", which gives the
// value quoted for the shell.
struct VariableReference {
    std::string_view name;
    bool shellQuoted;
};

// Appends the references to variables that `text` holds, in order, as
// ExpandText finds them; the other built-ins, "[[]", "[]" and "[:sh:]" name
// none. What the values hold is not followed.
void AppendVariableReferences(std::string_view text, std::vector<VariableReference>& references);

}  // namespace tarn
