// tarn-cli show [--numbers] SCRIPT: the tree as the editor shows it.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "cli/console.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "model/tree_walk.h"

namespace tarn::cli {

namespace {

struct ShowArguments {
    std::string path;
    bool numbers = false;
};

size_t CountCommands(CBaseCmd& root) {
    size_t count = 0;
    ForEachInTree(root, [&count](CBaseCmd&, size_t) { ++count; });
    return count;
}

// With numbers, each line starts with the command's index, right-aligned
// to the widest one, and a blank.
int Show(const ShowArguments& arguments) {
    std::unique_ptr<CRootCmd> tree = OpenTreeOrReport(arguments.path);
    if (tree == nullptr) return EX_DATAERR;
    CBaseCmd& root = *tree;
    const size_t width =
        arguments.numbers ? std::to_string(CountCommands(root) - 1).size() : size_t{0};
    // The lines go out in pieces: written to the stream one by one, a
    // million of them took half of the time of the whole command.
    constexpr size_t kPiece = size_t{1} << 16;
    std::string lines;
    size_t index = 0;
    ForEachInTree(root, [&](CBaseCmd& node, size_t depth) {
        if (arguments.numbers) {
            const std::string number = std::to_string(index++);
            lines.append(width - number.size(), ' ');
            lines += number;
            lines += ' ';
        }
        lines.append(2 * depth, ' ');
        lines += node.GetLabel();
        lines += '\n';
        if (lines.size() >= kPiece) {
            std::cout << lines;
            lines.clear();
        }
    });
    std::cout << lines;
    KeepUntilExit(std::move(tree));
    return FinishStdout();
}

}  // namespace

Subcommand AddShowCommand(CLI::App& app) {
    auto arguments = std::make_shared<ShowArguments>();
    CLI::App* parser =
        app.add_subcommand("show", "Print a script's commands as the editor shows them");
    parser->add_flag("--numbers", arguments->numbers,
                     "Start each line with the command's index, as check names it (the root 0)");
    parser
        ->add_option("SCRIPT", arguments->path,
                     "The script file or its JSON form; - for standard input")
        ->required();
    return {parser, [arguments] { return Show(*arguments); }};
}

}  // namespace tarn::cli
