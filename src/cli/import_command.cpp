// tarn-cli import JSON -o SCRIPT: a script file from its JSON form.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "model/script_file.h"
#include "platform/file_io.h"
#include "platform/file_pieces.h"

namespace tarn::cli {

namespace {

struct ImportArguments {
    std::string json;
    std::string script;
};

// A regular file goes through the quick reader a piece at a time, so that
// its text is never held whole; null when that reader leaves the text to
// the full one, or when the input is not a regular file.
std::unique_ptr<CRootCmd> ImportInPieces(const std::string& input) {
    platform::FilePieces file(input);
    if (!file.IsOpen()) return nullptr;
    const TextPieces pieces = [&file](char* to, size_t room) { return file.Read(to, room); };
    return ImportPlainScriptJson(pieces, CreateCommand);
}

// The script, or null once the fault is reported. The text is gone before
// the script is saved, so that the two never take memory at once.
std::unique_ptr<CRootCmd> ReadJson(const std::string& path) {
    const std::string input = InputPath(path);
    try {
        if (std::unique_ptr<CRootCmd> root = ImportInPieces(input)) return root;
        std::string text;
        if (const std::string error = platform::ReadWholeFile(input, text); !error.empty()) {
            ReportError(error);
            return nullptr;
        }
        return ImportScriptJson(text, CreateCommand);
    } catch (const ScriptJsonError& e) {
        ReportError(path + ": " + e.what());
        return nullptr;
    }
}

int Import(const ImportArguments& arguments) {
    std::unique_ptr<CRootCmd> root = ReadJson(arguments.json);
    if (root == nullptr) return EX_DATAERR;
    // Saved as a script's own save writes it; the tree alone is enough, as
    // nothing runs, and it is left to the process's end.
    const std::string error = platform::WriteFileAtomically(
        arguments.script, [&root](const ByteSink& put) { StoreScriptImage(*root, put); });
    KeepUntilExit(std::move(root));
    if (!error.empty()) {
        ReportError(error);
        return EX_CANTCREAT;
    }
    return EX_OK;
}

}  // namespace

Subcommand AddImportCommand(CLI::App& app) {
    auto arguments = std::make_shared<ImportArguments>();
    CLI::App* parser = app.add_subcommand("import", "Write a script file from its JSON form");
    parser
        ->add_option("JSON", arguments->json,
                     "The JSON form (as export writes it); - for standard input")
        ->required();
    parser->add_option("-o,--output", arguments->script, "The script file to write")->required();
    return {parser, [arguments] { return Import(*arguments); }};
}

}  // namespace tarn::cli
