#include "cli/open_script.h"

#include <unistd.h>

#include "cli/console.h"
#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "model/script_file.h"
#include "platform/file_io.h"
#include "platform/file_pieces.h"
#include "runtime/script_io.h"

namespace tarn::cli {

namespace {

constexpr const char* kBlanks = " \t\r\n";

bool IsJson(const std::string& bytes) {
    const size_t first = bytes.find_first_not_of(kBlanks);
    return first != std::string::npos && bytes[first] == '{';
}

// The title that [:title] gives: the file's name; "Script", as for a new
// script, when it comes from standard input.
std::string TitleOf(const std::string& path) {
    if (IsStandardInput(path)) return "Script";
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<CRootCmd> Loaded(const std::string& path, LoadResult loaded) {
    if (loaded.root == nullptr) ReportError("cannot load " + path + ": " + loaded.error);
    return std::move(loaded.root);
}

std::unique_ptr<CRootCmd> TreeFromBytesOrReport(const std::string& path, const std::string& bytes) {
    if (IsJson(bytes)) {
        try {
            return ImportScriptJson(bytes, CreateCommand);
        } catch (const ScriptJsonError& e) {
            ReportError(path + ": " + e.what());
            return nullptr;
        }
    }
    StderrMessageSink messages;
    return Loaded(path, LoadScriptImage(bytes, CreateCommand, messages));
}

// A script file named by its path is loaded as it is read, never held whole
// (LoadScriptPieces). Its first piece tells it from the JSON form; that
// form, anything but a regular file, one that could not be read so, and
// standard input (read to its end, as the programs a run starts share it)
// are for ReadInput: null, with `done` false.
std::unique_ptr<CRootCmd> TreeFromPiecesOrReport(const std::string& path, bool& done) {
    done = false;
    if (IsStandardInput(path)) return nullptr;
    platform::FilePieces file(path);
    if (!file.IsOpen()) return nullptr;
    constexpr size_t kHead = 4096;
    std::string head(kHead, '\0');
    const ptrdiff_t got = file.Read(head.data(), head.size());
    if (got < 0) return nullptr;
    head.resize(static_cast<size_t>(got));
    // A script file never starts with a blank: one that does, or is empty,
    // is for the whole read, as JSON is.
    if (head.empty() || head[0] == '{' ||
        std::string_view(kBlanks).find(head[0]) != std::string_view::npos) {
        return nullptr;
    }
    StderrMessageSink messages;
    LoadResult loaded = LoadScriptPieces(file, std::move(head), CreateCommand, messages);
    if (loaded.sourceFault) return nullptr;
    done = true;
    return Loaded(path, std::move(loaded));
}

std::unique_ptr<CScript> ScriptOf(std::unique_ptr<CRootCmd> root, const std::string& path) {
    if (root == nullptr) return nullptr;
    auto script = std::make_unique<CScript>(std::move(root));
    script->SetTitle(TitleOf(path));
    return script;
}

}  // namespace

bool IsStandardInput(const std::string& path) { return path == "-"; }

std::string ReadInput(const std::string& path, std::string& bytes) {
    return IsStandardInput(path)
               ? platform::ReadWholeDescriptor(STDIN_FILENO, "standard input", bytes)
               : platform::ReadWholeFile(path, bytes);
}

std::unique_ptr<CRootCmd> OpenTreeOrReport(const std::string& path) {
    bool done = false;
    std::unique_ptr<CRootCmd> tree = TreeFromPiecesOrReport(path, done);
    if (done) return tree;
    std::string bytes;
    if (const std::string error = ReadInput(path, bytes); !error.empty()) {
        ReportError(error);
        return nullptr;
    }
    return TreeFromBytesOrReport(path, bytes);
}

void KeepUntilExit(std::unique_ptr<CRootCmd> tree) {
    static CRootCmd* kept = nullptr;
    // release() empties the parameter, so nothing is destroyed when the call ends; a later tree is
    // still owned by the parameter and goes with it.
    if (kept == nullptr) kept = tree.release();
}

std::unique_ptr<CScript> OpenScriptOrReport(const std::string& path) {
    return ScriptOf(OpenTreeOrReport(path), path);
}

std::unique_ptr<CScript> ScriptFromBytesOrReport(const std::string& path,
                                                 const std::string& bytes) {
    return ScriptOf(TreeFromBytesOrReport(path, bytes), path);
}

}  // namespace tarn::cli
