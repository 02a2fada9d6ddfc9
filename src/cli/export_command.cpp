// tarn-cli export SCRIPT: the script's JSON form on stdout.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "formats/script_json.h"

namespace tarn::cli {

namespace {

int Export(const std::string& path) {
    std::unique_ptr<CRootCmd> root = OpenTreeOrReport(path);
    if (root == nullptr) return EX_DATAERR;
    // The text comes in large pieces: through stdio's buffer each would be
    // split into two writes, and a pipe's reader woken twice.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WriteScriptJson(*root, std::cout);
    KeepUntilExit(std::move(root));
    return FinishStdout();
}

}  // namespace

Subcommand AddExportCommand(CLI::App& app) {
    // The option is bound to this string, which the parser fills after the function has returned;
    // the callback's copy of the pointer keeps it alive.
    auto path = std::make_shared<std::string>();
    CLI::App* parser =
        app.add_subcommand("export", "Write a script's JSON form to standard output");
    parser->add_option("SCRIPT", *path, "The script file or its JSON form; - for standard input")
        ->required();
    return {parser, [path] { return Export(*path); }};
}

}  // namespace tarn::cli
