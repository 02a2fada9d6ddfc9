/*
 * Writes a message in one open, write and close, telling a failed open from a later failure.
 */
#include "platform/text_file.h"

#include <memory>

#include "platform/file_system.h"

namespace tarn::platform {

WriteResult WriteToFile(const std::string& path, std::string_view bytes, bool append) {
    const std::unique_ptr<FileHandle> file =
        Files().OpenForWriting(path, append ? WriteMode::Append : WriteMode::Replace);
    if (file == nullptr) return WriteResult::CannotOpen;
    // A failed Write skips Close, leaving the handle to its destructor; a failed Close counts as
    // unwritten too.
    if (!file->Write(bytes) || !file->Close()) return WriteResult::CannotWrite;
    return WriteResult::Ok;
}

}  // namespace tarn::platform
