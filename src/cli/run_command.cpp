// tarn-cli run [--non-interactive] [--verbose] SCRIPT, and tarn-cli debug
// SCRIPT: a run through the terminal; the exit status is the run status.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/open_script.h"
#include "cli/subcommands.h"
#include "cli/terminal_host.h"
#include "platform/large_stack.h"

namespace tarn::cli {

namespace {

struct RunArguments {
    std::string path;
    TerminalOptions options;
};

// A run nests calls as deep as its containers: the deepest nesting a file
// may hold takes about 1 MiB of stack, and some 12 MiB built with the
// sanitizers, more than a main thread may have.
constexpr size_t kRunStackBytes = size_t{256} << 20;

int RunScriptFile(const RunArguments& arguments, bool debug) {
    const std::unique_ptr<CScript> script = OpenScriptOrReport(arguments.path);
    if (script == nullptr) return EX_DATAERR;
    TerminalHost host(arguments.options, stdin, stderr);
    RunStatus status = RUN_OK;
    platform::RunOnLargeStack(kRunStackBytes, [&] { status = script->RunScript(host, debug); });
    return static_cast<int>(status);
}

}  // namespace

Subcommand AddRunCommand(CLI::App& app) {
    auto arguments = std::make_shared<RunArguments>();
    CLI::App* parser = app.add_subcommand("run", "Run a script without the editor");
    parser->add_flag("--non-interactive", arguments->options.nonInteractive,
                     "Answer every question with its default");
    parser->add_flag("--verbose", arguments->options.verbose,
                     "Print each command's label before it runs");
    parser->add_option("SCRIPT", arguments->path, "The script file")->required();
    return {parser, [arguments] { return RunScriptFile(*arguments, false); }};
}

Subcommand AddDebugCommand(CLI::App& app) {
    auto arguments = std::make_shared<RunArguments>();
    CLI::App* parser =
        app.add_subcommand("debug", "Step through a script: step, run, quit, variables");
    parser->add_option("SCRIPT", arguments->path, "The script file")->required();
    return {parser, [arguments] { return RunScriptFile(*arguments, true); }};
}

}  // namespace tarn::cli
