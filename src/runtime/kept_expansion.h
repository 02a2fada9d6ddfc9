// The expansion of one of a command's texts, with the text's form found
// once and kept with the command: a text without references is copied, and
// a text that is one reference to a variable reads that variable through a
// place kept with it. The form is found again whenever the text differs
// from the one it was found for (an edit); any other form, and a value that
// holds a reference of its own, takes the whole expansion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/same_bytes.h"
#include "runtime/expansion_steps.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

class KeptExpansion {
  public:
    KeptExpansion() = default;
    // mName points into mText.
    KeptExpansion(const KeptExpansion&) = delete;
    KeptExpansion& operator=(const KeptExpansion&) = delete;

    // As script.ExpandTextInto(text, result).
    [[gnu::always_inline]] void Into(std::string_view text, const CScript& script,
                                     std::string& result) {
        if (!SameBytes(mText, text)) FindForm(text);
        std::string_view expansion = text;
        if (mForm == Form::OneVariable) {
            const std::string* value = mVariable.FindSameName(script.Variables(), mName);
            if (value == nullptr) {
                result.clear();
                return;
            }
            if (expansion::HasReference(*value)) return ExpandWhole(text, script, result);
            expansion = *value;
        } else if (mForm == Form::Other) {
            return ExpandWhole(text, script, result);
        }
        expansion::CopyExpanded(result, expansion);
    }

  private:
    enum class Form : uint8_t { Plain, OneVariable, Other };

    void FindForm(std::string_view text);
    // Out of line: the inline part stays small.
    static void ExpandWhole(std::string_view text, const CScript& script, std::string& result);
    std::string mText;  // the text whose form mForm is
    Form mForm = Form::Plain;
    std::string_view mName;  // of the variable of a OneVariable form: mText less its brackets
    VariableRef mVariable;   // made anew with each form, for mName
};

}  // namespace tarn
