// tarn-cli: the console program. Each subcommand is one registration here
// and a file of its own.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <vector>

#include "cli/subcommands.h"
#include "cli/usage_error.h"

int main(int argc, char** argv) {
    using namespace tarn::cli;
    CLI::App app{"Tarn's console program", "tarn-cli"};
    app.require_subcommand(1);
    const std::vector<Subcommand> subcommands{
        AddShowCommand(app),  AddExportCommand(app),   AddImportCommand(app),   AddRunCommand(app),
        AddDebugCommand(app), AddRegistryCommand(app), AddScheduleCommand(app),
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return ReportParseError(app, error);
    }
    for (const Subcommand& subcommand : subcommands) {
        if (subcommand.parser->parsed()) return subcommand.run();
    }
    return EX_USAGE;
}
