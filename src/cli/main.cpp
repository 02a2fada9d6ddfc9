// tarn-cli: the console program. Each subcommand is one registration here
// and a file of its own.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"
#include "platform/termination.h"

namespace {

// A first argument that is neither an option nor a subcommand, or null.
const char* UnknownCommand(const CLI::App& app, int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return nullptr;
    for (const CLI::App* subcommand : app.get_subcommands({})) {
        if (subcommand->get_name() == argv[1]) return nullptr;
    }
    return argv[1];
}

int RunTarnCli(int argc, char** argv) {
    using namespace tarn::cli;
    CLI::App app{"Tarn's console program", "tarn-cli"};
    app.set_version_flag("--version", "tarn-cli " TARN_VERSION);
    app.require_subcommand(1);
    const std::vector<Subcommand> subcommands{
        AddShowCommand(app), AddCheckCommand(app), AddExportCommand(app),   AddImportCommand(app),
        AddRunCommand(app),  AddDebugCommand(app), AddRegistryCommand(app), AddScheduleCommand(app),
    };
    if (const char* unknown = UnknownCommand(app, argc, argv)) {
        ReportError("\"" + std::string(unknown) + "\" is an unknown command");
        ReportError("run with --help for more information");
        return EX_USAGE;
    }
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

}  // namespace

int main(int argc, char** argv) {
    using tarn::cli::ReportError;
    // A signal removes a save's temporary file before it ends the program;
    // a run handles signals in its own way (run_command.cpp).
    tarn::platform::HandleTerminationSignals(tarn::platform::TerminationMode::Immediate);
    try {
        return RunTarnCli(argc, argv);
    } catch (const std::bad_alloc&) {
        ReportError("out of memory");
    } catch (const std::exception& e) {
        ReportError(std::string("internal error: ") + e.what());
    } catch (...) {
        ReportError("internal error");
    }
    return EX_SOFTWARE;
}
