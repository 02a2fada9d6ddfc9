/*
 * Turns script files or byte images into an OpenResult and writes trees back. Opening a file only
 * adds the reading step before LoadScript, and both saves end in the same atomic write.
 */
#include "runtime/script_io.h"

#include "model/script_file.h"
#include "platform/file_io.h"

namespace tarn {

namespace {
// "a/b.x" gives "b.x"; a path without a slash is returned whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

OpenResult OpenScriptFile(const std::string& path, CommandFactory factory, MessageSink& messages) {
    OpenResult result;
    std::string bytes;
    result.error = platform::ReadWholeFile(path, bytes);
    // couldRead is still false here, which tells an unreadable file from one whose content failed
    // to load.
    if (!result.error.empty()) return result;
    return LoadScript(bytes, factory, FileName(path), messages);
}

OpenResult LoadScript(std::string_view bytes, CommandFactory factory, std::string title,
                      MessageSink& messages) {
    OpenResult result;
    result.couldRead = true;
    LoadResult loaded = LoadScriptImage(bytes, factory, messages);
    if (loaded.root == nullptr) {
        result.error = std::move(loaded.error);
        return result;
    }
    // The constructor also declares the variables that the loaded commands use.
    result.script = std::make_unique<CScript>(std::move(loaded.root));
    result.script->SetTitle(std::move(title));
    return result;
}

std::string SaveScriptFile(CScript& script, const std::string& path) {
    return SaveScriptFile(script.Root(), path);
}

std::string SaveScriptFile(CRootCmd& root, const std::string& path) {
    return platform::WriteFileAtomically(
        path, [&root](const ByteSink& put) { StoreScriptImage(root, put); });
}

}  // namespace tarn
