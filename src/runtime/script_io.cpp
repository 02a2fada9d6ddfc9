/*
 * Loads a script piecewise from an open file or from bytes in memory, and both ways end in Opened,
 * which wraps the loaded tree in a CScript or passes on the error. Saving streams the tree's image
 * through an atomic file write.
 */
#include "runtime/script_io.h"

#include "model/script_file.h"
#include "platform/file_io.h"

namespace tarn {

namespace {
// "a/b" gives "b"; a path without a slash is returned whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

OpenResult Opened(LoadResult loaded, std::string title) {
    OpenResult result;
    // Set even when loading fails: the bytes were read but did not make a script.
    result.couldRead = true;
    if (loaded.root == nullptr) {
        result.error = std::move(loaded.error);
        return result;
    }
    result.script = std::make_unique<CScript>(std::move(loaded.root));
    result.script->SetTitle(std::move(title));
    return result;
}

}  // namespace

OpenResult OpenScriptFile(const std::string& path, CommandFactory factory, MessageSink& messages) {
    platform::FilePieces file(path);
    if (file.IsOpen()) {
        LoadResult loaded = LoadScriptPieces(file, {}, factory, messages);
        // A fault of reading falls through to the whole read below, which yields the error text
        // or, if it succeeds, bytes to load.
        if (!loaded.sourceFault) return Opened(std::move(loaded), FileName(path));
    }
    OpenResult result;
    std::string bytes;
    result.error = platform::ReadWholeFile(path, bytes);
    if (!result.error.empty()) return result;
    return LoadScript(bytes, factory, FileName(path), messages);
}

LoadResult LoadScriptPieces(platform::FilePieces& file, std::string head, CommandFactory factory,
                            MessageSink& messages) {
    // The lambda refers to `file`, which must outlive this call.
    return LoadScriptImage(
        std::move(head), [&file](char* to, size_t room) { return file.Read(to, room); },
        file.Expected(), factory, messages);
}

OpenResult LoadScript(std::string_view bytes, CommandFactory factory, std::string title,
                      MessageSink& messages) {
    return Opened(LoadScriptImage(bytes, factory, messages), std::move(title));
}

std::string SaveScriptFile(CScript& script, const std::string& path) {
    return SaveScriptFile(script.Root(), path);
}

std::string SaveScriptFile(CRootCmd& root, const std::string& path) {
    return platform::WriteFileAtomically(
        path, [&root](const ByteSink& put) { StoreScriptImage(root, put); });
}

}  // namespace tarn
