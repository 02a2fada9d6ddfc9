/*
 * Puts the program's own lines on stderr behind one prefix, and checks that stdout took a
 * subcommand's results.
 */
#include "cli/console.h"

#include <sysexits.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "cli/stderr_lines.h"

namespace tarn::cli {

void ReportError(std::string_view text) {
    Stderr().Write("tarn-cli: " + std::string(text) + "\n", Priority::Error);
}

void StderrMessageSink::ShowMessage(std::string_view text, MessageIcon icon) {
    Stderr().Write("tarn-cli: " + std::string(text) + "\n", PriorityOf(icon));
}

int FinishStdout() {
    // What cout still holds must reach stdout before fflush; a full disk may show only here.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0) {
        ReportError("cannot write to standard output");
        return EX_CANTCREAT;
    }
    return EX_OK;
}

}  // namespace tarn::cli
