// The process's environment variables.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

// The value of the environment variable `name`; empty when it is unset.
std::string EnvironmentValue(std::string_view name);

}  // namespace tarn::platform
