/*
 * Turns a parse error into an exit code; a help or version request is left to the library's own
 * exit.
 */
#include "cli/usage_error.h"

#include <sysexits.h>

#include <CLI/CLI.hpp>

#include "cli/console.h"

namespace tarn::cli {

int ReportParseError(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        return app.exit(error);
    }
    ReportError(error.what());
    ReportError("run with --help for more information");
    return EX_USAGE;
}

}  // namespace tarn::cli
