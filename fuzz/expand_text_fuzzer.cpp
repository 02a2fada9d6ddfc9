// ExpandText over a small variable store. The input is up to kMaxVariables
// variables, each "name=value" (or a bare name, whose value is empty) ending
// in a NUL byte, then the text to expand. Whatever the variables hold, the
// expansion ends and stays within kMaxExpandedLength.
#include <ctime>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "runtime/expand_text.h"
#include "runtime/variable_store.h"

using namespace tarn;

namespace {

constexpr size_t kMaxVariables = 8;

// A fixed moment keeps every run of an input the same.
std::time_t FixedNow(std::time_t* out) {
    constexpr std::time_t kMoment = 1'700'000'000;
    if (out != nullptr) *out = kMoment;
    return kMoment;
}

// Takes the variables off the front of `input`; what is left is the text.
void ReadVariables(std::string_view& input, CVariableStore& variables) {
    for (size_t i = 0; i < kMaxVariables; ++i) {
        const size_t end = input.find('\0');
        if (end == std::string_view::npos) return;
        const std::string_view definition = input.substr(0, end);
        input.remove_prefix(end + 1);
        const size_t equals = definition.find('=');
        if (equals == std::string_view::npos) {
            variables.SetValue(definition, {});
        } else {
            variables.SetValue(definition.substr(0, equals), definition.substr(equals + 1));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::AsText(data, size);
    CVariableStore variables;
    ReadVariables(text, variables);

    const ExpansionContext context{variables, "Version 1.0", "fuzz.trn", &FixedNow};
    const std::string expanded = ExpandText(text, context);
    fuzz::Require(expanded.size() <= kMaxExpandedLength, "an expansion stays within its limit");
    if (text.find('[') == std::string_view::npos) {
        fuzz::Require(expanded == text.substr(0, kMaxExpandedLength),
                      "a text without references expands to itself");
    }
    return 0;
}
