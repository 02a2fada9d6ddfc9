#include "runtime/variable_store.h"

#include <algorithm>

#include "model/message_sink.h"

namespace tarn {

bool CheckName(std::string_view name, MessageSink* messages, bool required) {
    if (name.empty()) {
        if (!required) return true;
        if (messages != nullptr) messages->ShowMessage(kEmptyNameMessage, MessageIcon::Warning);
        return false;
    }
    if (name.find_first_of(":]") != std::string_view::npos) {
        if (messages != nullptr) messages->ShowMessage(kBadNameMessage, MessageIcon::Warning);
        return false;
    }
    return true;
}

std::string CVariableStore::GetValue(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    return value != nullptr ? *value : std::string(fallback);
}

const std::string* CVariableStore::Find(std::string_view name) const {
    auto it = mValues.find(name);
    return it == mValues.end() ? nullptr : &it->second;
}

void CVariableStore::SetValue(std::string_view name, std::string_view value) {
    auto it = mValues.find(name);
    if (it == mValues.end()) {
        mValues.emplace(std::string(name), std::string(value));
    } else {
        it->second.assign(value);
    }
}

void CVariableStore::Declare(std::string_view name) {
    if (!CheckName(name, nullptr, true)) return;
    if (mValues.find(name) == mValues.end()) mValues.emplace(std::string(name), std::string());
}

void CVariableStore::ClearValues() {
    for (auto& entry : mValues) entry.second.clear();
}

std::vector<std::string> CVariableStore::SortedNames() const {
    std::vector<std::string> names;
    names.reserve(mValues.size());
    for (const auto& entry : mValues) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarn
