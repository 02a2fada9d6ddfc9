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
#include "platform/file_io.h"
#include "runtime/script_io.h"

namespace tarn::cli {

namespace {

struct ImportArguments {
    std::string json;
    std::string script;
};

int Import(const ImportArguments& arguments) {
    std::string text;
    if (const std::string error = platform::ReadWholeFile(InputPath(arguments.json), text);
        !error.empty()) {
        ReportError(error);
        return EX_DATAERR;
    }
    std::unique_ptr<CRootCmd> root;
    try {
        root = ImportScriptJson(text, CreateCommand);
    } catch (const ScriptJsonError& e) {
        ReportError(arguments.json + ": " + e.what());
        return EX_DATAERR;
    }
    CScript script(std::move(root));
    if (const std::string error = SaveScriptFile(script, arguments.script); !error.empty()) {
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
