/*
 * Splits each -D argument into a name and a value and checks the name, stopping with a message at
 * the first bad one.
 */
#include "cli/definitions.h"

#include "cli/console.h"
#include "runtime/variable_store.h"

namespace tarn::cli {

bool ParseDefinitions(const std::vector<std::string>& defines, std::vector<Definition>& out) {
    for (const std::string& define : defines) {
        const size_t equals = define.find('=');
        if (equals == std::string::npos) {
            ReportError("-D " + define + ": NAME=VALUE expected");
            return false;
        }
        // "A=b=c" gives the name A and the value "b=c"; "A=" gives an empty value; "=x" gives an
        // empty name, which the check below refuses.
        Definition definition{define.substr(0, equals), define.substr(equals + 1)};
        if (!CheckName(definition.name, nullptr, true)) {
            ReportError("-D " + define + ": " +
                        std::string(definition.name.empty() ? kEmptyNameMessage : kBadNameMessage));
            return false;
        }
        // Entries before a bad one stay in out, so a caller must not use out after false.
        out.push_back(std::move(definition));
    }
    return true;
}

std::vector<std::string> DefinedNames(const std::vector<Definition>& definitions) {
    std::vector<std::string> names;
    names.reserve(definitions.size());
    for (const Definition& definition : definitions) names.push_back(definition.name);
    return names;
}

}  // namespace tarn::cli
