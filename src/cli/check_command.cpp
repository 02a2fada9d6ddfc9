// tarn-cli check [-D NAME=VALUE]... SCRIPT: the problems and warnings a
// script shows without running, one line each.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/definitions.h"
#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "commands/script_check.h"

namespace tarn::cli {

namespace {

// The exit status when the script has problems.
constexpr int kHasProblems = 1;

struct CheckArguments {
    std::string path;
    std::vector<std::string> defines;  // NAME=VALUE
};

int Check(const CheckArguments& arguments) {
    std::vector<Definition> definitions;
    if (!ParseDefinitions(arguments.defines, definitions)) return EX_USAGE;
    std::unique_ptr<CRootCmd> root = OpenTreeOrReport(arguments.path);
    if (root == nullptr) return EX_DATAERR;
    const std::vector<Problem> problems = CheckScript(*root, DefinedNames(definitions));
    KeepUntilExit(std::move(root));
    for (const Problem& problem : problems) std::cout << ProblemLine(problem) << '\n';
    if (const int finished = FinishStdout(); finished != EX_OK) return finished;
    // Warnings alone do not fail the check, as they do not stop a run.
    return HasFaults(problems) ? kHasProblems : EX_OK;
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& app) {
    auto arguments = std::make_shared<CheckArguments>();
    CLI::App* parser = app.add_subcommand(
        "check", "List the problems a script shows without running it, one line each");
    parser->footer(
        "Each line is INDEX LABEL: PROBLEM, INDEX as show --numbers prints it;\n"
        "a warning's line starts with \"warning: \".\n"
        "Exit status: 0 without problems (warnings alone included), 1 with\n"
        "problems, 64 on a usage error, 65 when the script cannot be read.");
    parser
        ->add_option("-D,--define", arguments->defines,
                     "Count variable NAME as set, as run -D sets it (repeatable)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    parser
        ->add_option("SCRIPT", arguments->path,
                     "The script file or its JSON form; - for standard input")
        ->required();
    return {parser, [arguments] { return Check(*arguments); }};
}

}  // namespace tarn::cli
