// The subcommands of tarn-cli. Each lives in its own file and is one
// registration call in main.cpp.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace tarn::cli {

// A subcommand's parser, and what it does once its arguments were parsed;
// `run` returns the program's exit status.
struct Subcommand {
    CLI::App* parser;
    std::function<int()> run;
};

Subcommand AddShowCommand(CLI::App& app);
Subcommand AddCheckCommand(CLI::App& app);
Subcommand AddExportCommand(CLI::App& app);
Subcommand AddImportCommand(CLI::App& app);
Subcommand AddRunCommand(CLI::App& app);
Subcommand AddDebugCommand(CLI::App& app);
Subcommand AddRegistryCommand(CLI::App& app);
Subcommand AddScheduleCommand(CLI::App& app);

}  // namespace tarn::cli
