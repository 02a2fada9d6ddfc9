#include "cli/usage_error.h"

#include <sysexits.h>

#include <CLI/CLI.hpp>

#include "cli/console.h"

namespace tarn::cli {

int ReportParseError(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        app.exit(error);
        // The help or version text is the whole output: not writing it is a
        // failure, as for GNU tools.
        return FinishStdout();
    }
    ReportError(error.what());
    ReportError("run with --help for more information");
    return EX_USAGE;
}

}  // namespace tarn::cli
