// tarn-cli show SCRIPT: the tree as the editor shows it.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "model/tree_walk.h"

namespace tarn::cli {

namespace {

int Show(const std::string& path) {
    const std::unique_ptr<CScript> script = OpenScriptOrReport(path);
    if (script == nullptr) return EX_DATAERR;
    ForEachInTree(static_cast<CBaseCmd&>(script->Root()), [](CBaseCmd& node, size_t depth) {
        std::cout << std::string(2 * depth, ' ') << node.GetLabel() << '\n';
    });
    return FinishStdout();
}

}  // namespace

Subcommand AddShowCommand(CLI::App& app) {
    auto path = std::make_shared<std::string>();
    CLI::App* parser =
        app.add_subcommand("show", "Print a script's commands as the editor shows them");
    parser->add_option("SCRIPT", *path, "The script file or its JSON form; - for standard input")
        ->required();
    return {parser, [path] { return Show(*path); }};
}

}  // namespace tarn::cli
