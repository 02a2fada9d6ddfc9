// tarn-cli: the console program. Each subcommand is one registration here
// and a file of its own.
#include <fcntl.h>
#include <sysexits.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"
#include "platform/termination.h"

namespace {

// What the command line names that the program does not know, before CLI11
// parses it: CLI11 says only "A subcommand is required" for an unknown first
// word or option, so the word itself is named here. Empty when all is known.
std::string UnknownWord(const CLI::App& app, int argc, char** argv) {
    const CLI::App* level = &app;
    std::string path;
    for (int i = 1; i < argc && level->get_require_subcommand_min() > 0; ++i) {
        const std::string word = argv[i];
        if (word[0] == '-') {
            if (level->get_option_no_throw(word) != nullptr) return {};
            return "\"" + word + "\" is an unknown option" + (path.empty() ? "" : " of " + path);
        }
        const CLI::App* next = nullptr;
        for (const CLI::App* subcommand : level->get_subcommands({})) {
            if (subcommand->get_name() == word) next = subcommand;
        }
        if (next == nullptr) {
            return "\"" + word + "\" is an unknown command" + (path.empty() ? "" : " of " + path);
        }
        path += (path.empty() ? "" : " ") + word;
        level = next;
    }
    return {};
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
    if (const std::string unknown = UnknownWord(app, argc, argv); !unknown.empty()) {
        ReportError(unknown);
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

// Started with standard input, output or error closed, the program would
// hand that number to the next file it opens (a log, a written file), and
// what it prints there would land in that file: /dev/null takes the place.
bool OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: this one.
        if (open("/dev/null", O_RDWR) != fd) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using tarn::cli::ReportError;
    if (!OpenStandardDescriptors()) return EX_OSERR;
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
