// Reporting what the command line got wrong.
#pragma once

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tarn::cli {

// Help and version requests print their text and give EX_OK (EX_CANTCREAT
// when stdout cannot take it); real usage errors are reported on stderr and
// give EX_USAGE.
int ReportParseError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace tarn::cli
