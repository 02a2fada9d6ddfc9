#include "runtime/kept_expansion.h"

namespace tarn {

// The forms ExpandText takes without its frames: no '[' at all, or one
// reference that is the whole text and names a variable (neither "[]", nor
// "[[]", nor a built-in).
void KeptExpansion::FindForm(std::string_view text) {
    mText.assign(text);
    mVariable = VariableRef();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (!expansion::HasReference(text)) {
        mForm = Form::Plain;
    } else if (*begin == '[' && expansion::FindChar(begin + 1, end, ']') == end - 1 &&
               text.size() > 2 && text != "[[]" && text[1] != ':') {
        mForm = Form::OneVariable;
        mName = std::string_view(mText).substr(1, mText.size() - 2);
    } else {
        mForm = Form::Other;
    }
}

void KeptExpansion::ExpandWhole(std::string_view text, const CScript& script, std::string& result) {
    script.ExpandTextInto(text, result);
}

}  // namespace tarn
