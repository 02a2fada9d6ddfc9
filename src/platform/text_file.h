// Writing a message to a file, for Write to File.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

enum class WriteResult { Ok, CannotOpen, CannotWrite };

// Opens `path` for writing (emptied, or kept and appended to), creating it
// when missing, and writes all of `bytes` at its end. On failure the last
// error holds the reason.
WriteResult WriteToFile(const std::string& path, std::string_view bytes, bool append);

}  // namespace tarn::platform
