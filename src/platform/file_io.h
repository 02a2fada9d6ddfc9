// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

// Reads the whole file into `bytes`. Returns the error text, or empty.
std::string ReadWholeFile(const std::string& path, std::string& bytes);

// Writes `bytes` to a new temporary file in the target's folder, flushes it
// to disk and renames it over `path` (through a symbolic link, its target),
// so the old file stays intact until the new one is complete. A new file
// gets the modes 0666 less the umask, a replaced one keeps its modes.
// Returns the error text, or empty.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tarn::platform
