// Local time formatted as the C locale formats it, whatever locale the
// process has selected.
#pragma once

#include <ctime>
#include <string>

namespace tarn::platform {

// strftime of `when` in local time under the "C" locale. A result that does
// not fit into 127 characters gives the empty text.
std::string FormatLocalTime(std::time_t when, const char* format);

}  // namespace tarn::platform
