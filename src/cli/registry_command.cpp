// tarn-cli registry export [KEY] and tarn-cli registry import FILE: the
// emulated registry to and from the .reg text format.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/stderr_lines.h"
#include "cli/subcommands.h"
#include "platform/registry_text.h"

namespace tarn::cli {

namespace {

struct RegistryArguments {
    std::string key;
    std::string file;
    bool strict = false;
};

int Export(const RegistryArguments& arguments) {
    std::optional<std::string_view> key;
    if (!arguments.key.empty()) key = arguments.key;
    // Read as a dry run reads: a store is left as it is, without the side
    // files that a connection for changes would make beside it.
    platform::RegistryStore& store = platform::Registry();
    store.SetPreview(true);
    const platform::RegistryExport exported = platform::ExportRegistryText(store, key);
    if (!exported.error.empty()) {
        ReportError(exported.error);
        return EX_DATAERR;
    }
    std::cout << exported.text;
    return FinishStdout();
}

int Import(const RegistryArguments& arguments) {
    std::string text;
    if (const std::string error = ReadInput(arguments.file, text); !error.empty()) {
        ReportError(error);
        return EX_DATAERR;
    }
    const auto rule = arguments.strict ? platform::RegistryImportRule::Strict
                                       : platform::RegistryImportRule::SkipBrokenLines;
    std::vector<platform::RegistryImportError> skipped;
    const auto error = platform::ImportRegistryText(platform::Registry(), text, rule, &skipped);
    const auto where = [&arguments](size_t line) {
        return arguments.file + ":" + std::to_string(line) + ": ";
    };
    for (const platform::RegistryImportError& line : skipped) {
        Stderr().Write("tarn-cli: " + where(line.line) + "skipped: " + line.message + "\n",
                       Priority::Warning);
    }
    if (error) {
        ReportError(where(error->line) + error->message);
        // Good input the store would not take (no permission, busy) is a
        // failure to write, not bad input.
        return error->refusal != 0 ? EX_CANTCREAT : EX_DATAERR;
    }
    return EX_OK;
}

}  // namespace

Subcommand AddRegistryCommand(CLI::App& app) {
    auto arguments = std::make_shared<RegistryArguments>();
    CLI::App* parser = app.add_subcommand("registry", "Move the registry to and from .reg text");
    parser->require_subcommand(1);
    CLI::App* exporter =
        parser->add_subcommand("export", "Print a key and everything below it as .reg text");
    exporter->add_option("KEY", arguments->key,
                         "The key, such as HKEY_CURRENT_USER\\Software (all roots without it)");
    CLI::App* importer = parser->add_subcommand(
        "import", "Make the changes a .reg file asks for, skipping the lines it cannot read");
    importer->add_option("FILE", arguments->file, "The .reg file; - for standard input")
        ->required();
    importer->add_flag("--strict", arguments->strict,
                       "Refuse the whole file for a line that would be skipped");
    return {parser, [arguments, exporter] {
                return exporter->parsed() ? Export(*arguments) : Import(*arguments);
            }};
}

}  // namespace tarn::cli
