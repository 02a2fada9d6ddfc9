// Writing a message to a file, for Write to File.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

enum class WriteResult { Ok, CannotOpen, CannotWrite };

// Writes all of `bytes` to `path`, creating it when missing: in the place of
// what it held (FileSystem::OpenForWriting, WriteMode::Replace: a failure
// or a kill leaves the old contents whole wherever it can), or at its end.
// A read-only file is refused (EACCES) whoever runs. On failure the last
// error holds the reason.
WriteResult WriteToFile(const std::string& path, std::string_view bytes, bool append);

}  // namespace tarn::platform
