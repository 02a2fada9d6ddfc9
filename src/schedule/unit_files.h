// Writing and removing a schedule's unit files so that a unit is never
// left half written.
#pragma once

#include <string>
#include <vector>

namespace tarn::schedule {

struct UnitFile {
    std::string path;
    std::string text;
    unsigned mode = 0644;
};

// Writes each file's text to a new file beside it (made with mode 0600,
// then given its own), flushed to disk, and only when all are written
// renames them into place, in order. The new files have no name until
// then, so that even a kill leaves none behind (where the file system
// cannot make such files, they have temporary names that an error removes).
// Returns the error text, or empty; on an error no new file stays.
std::string WriteUnitFiles(const std::vector<UnitFile>& files);

// Creates `folder` and the folders above it that are missing, with `mode`.
// Returns the error text, or empty.
std::string MakeFolders(const std::string& folder, unsigned mode);

// The whole text of a file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

}  // namespace tarn::schedule
