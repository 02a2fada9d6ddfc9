/*
 * Tests a field's text against its rule; Passes alone decides, and FieldProblem only words what
 * Passes refused.
 */
#include "commands/field_rules.h"

#include "runtime/variable_store.h"

namespace tarn {

bool Passes(const FieldRule& rule, std::string_view value) {
    if (rule.need == FieldNeed::Text) return !value.empty();
    return CheckName(value, nullptr, rule.Required());
}

std::string FieldProblem(const FieldRule& rule, std::string_view value) {
    if (Passes(rule, value)) return {};
    const std::string what = rule.what;
    if (rule.need == FieldNeed::Text) return what + " is empty";
    // An empty optional name has already passed, so this name is required.
    if (value.empty()) return what + " has no name";
    return what + " \"" + std::string(value) + "\" has a ':' or ']' in its name";
}

}  // namespace tarn
