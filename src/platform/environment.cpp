/*
 * Copies the name first, because getenv needs a terminating NUL that string_view lacks.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace tarn::platform {

std::string EnvironmentValue(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? value : "";
}

}  // namespace tarn::platform
