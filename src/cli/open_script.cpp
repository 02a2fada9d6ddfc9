#include "cli/open_script.h"

#include <unistd.h>

#include "cli/console.h"
#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "model/script_file.h"
#include "platform/file_io.h"

namespace tarn::cli {

namespace {

bool IsJson(const std::string& bytes) {
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string::npos && bytes[first] == '{';
}

// The title that [:title] gives: the file's name; "Script", as for a new
// script, when it comes from standard input.
std::string TitleOf(const std::string& path) {
    if (IsStandardInput(path)) return "Script";
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    LoadResult loaded = LoadScriptImage(bytes, CreateCommand, messages);
    if (loaded.root == nullptr) ReportError("cannot load " + path + ": " + loaded.error);
    return std::move(loaded.root);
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
    std::string bytes;
    if (const std::string error = ReadInput(path, bytes); !error.empty()) {
        ReportError(error);
        return nullptr;
    }
    return TreeFromBytesOrReport(path, bytes);
}

void KeepUntilExit(std::unique_ptr<CRootCmd> tree) {
    static CRootCmd* kept = nullptr;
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
