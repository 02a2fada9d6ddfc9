// tarn-cli import JSON -o SCRIPT: a script file from its JSON form.
#include <sysexits.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "formats/script_json_readers.h"
#include "platform/file_pieces.h"
#include "runtime/script_io.h"

namespace tarn::cli {

namespace {

struct ImportArguments {
    std::string json;
    std::string script;
};

// The script, or null once the fault is reported. A regular file, standard
// input among them, goes through the quick reader a piece at a time, so that
// its text is never held whole; anything else, and a text that reader
// leaves, is read whole.
std::unique_ptr<CRootCmd> ReadJson(const std::string& path) {
    try {
        platform::FilePieces file =
            IsStandardInput(path) ? platform::FilePieces(STDIN_FILENO) : platform::FilePieces(path);
        if (file.IsOpen()) {
            const TextPieces pieces = [&file](char* to, size_t room) {
                return file.Read(to, room);
            };
            if (std::unique_ptr<CRootCmd> root = ImportPlainScriptJson(pieces, CreateCommand)) {
                return root;
            }
        }
        std::string text;
        if (const std::string error = ReadInput(path, text); !error.empty()) {
            ReportError(error);
            return nullptr;
        }
        // A text the quick reader has left goes to the full one alone.
        return file.IsOpen() ? ImportAnyScriptJson(text, CreateCommand)
                             : ImportScriptJson(text, CreateCommand);
    } catch (const ScriptJsonError& e) {
        ReportError(path + ": " + e.what());
        return nullptr;
    }
}

int Import(const ImportArguments& arguments) {
    std::unique_ptr<CRootCmd> root = ReadJson(arguments.json);
    if (root == nullptr) return EX_DATAERR;
    // The tree alone is saved, as nothing runs, and left to the process's end.
    const std::string error = SaveScriptFile(*root, arguments.script);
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
