// tarn-cli run [OPTIONS] SCRIPT and tarn-cli debug [OPTIONS] SCRIPT: a run
// through the terminal; the exit status is the run status.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/definitions.h"
#include "cli/open_script.h"
#include "cli/run_log.h"
#include "cli/strict_run.h"
#include "cli/subcommands.h"
#include "cli/terminal_host.h"
#include "platform/descendants.h"
#include "platform/large_stack.h"
#include "platform/termination.h"

namespace tarn::cli {

namespace {

// Run looks the mode up with at(), which throws for a missing key, so every word that the IsMember
// check in AddRunOptions lets through has to be here too.
const std::map<std::string, OnQuestion> kOnQuestionModes{
    {"first", OnQuestion::First},
    {"no", OnQuestion::No},
    {"fail", OnQuestion::Fail},
};

// CLI11 writes the parsed values straight into these fields, so the object has to stay in place
// until the parse is over. A field whose option a subcommand does not register keeps the default
// given here.
struct RunArguments {
    std::string path;
    std::vector<std::string> defines;  // NAME=VALUE
    std::string defineFile;
    std::string logPath;
    std::string onQuestion = "first";
    bool dryRun = false;
    bool strictModes = false;
    TerminalOptions options;
};

// The script file's absolute path, links resolved; empty for standard
// input.
std::string AbsolutePath(const std::string& path) {
    if (path == "-") return {};
    char resolved[PATH_MAX];
    // A path that cannot be resolved gives empty as well, which is not treated as an error.
    return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

// A run nests calls as deep as its containers: the deepest nesting a file
// may hold takes about 1 MiB of stack, and some 12 MiB built with the
// sanitizers, more than a main thread may have.
constexpr size_t kRunStackBytes = size_t{256} << 20;

// Checks the command line first, then opens the log, the script and the define file, and only then
// changes signal handling and runs. A failure before the run returns a sysexits status; after it,
// the result is the run status or the end by a signal.
int Run(RunArguments& arguments, bool debug) {
    std::vector<Definition> given;
    // A bad -D is a usage error, 64, while a bad line in the define file is bad data, 65. Parsing
    // here also refuses it before any file is opened.
    if (!ParseDefinitions(arguments.defines, given)) return EX_USAGE;
    arguments.options.onQuestion = kOnQuestionModes.at(arguments.onQuestion);
    if (debug && arguments.path == "-") {
        ReportError("debug reads its commands from standard input: the script cannot come from it");
        return EX_USAGE;
    }
    if (arguments.strictModes && arguments.path == "-") {
        ReportError(
            "--strict-modes checks who can change the script's file: it cannot come "
            "from standard input");
        return EX_USAGE;
    }
    // Opened before the script is read, so that a log that cannot be opened stops the command
    // early. Start waits until the script and the define file have both been accepted.
    RunLog log;
    if (!arguments.logPath.empty()) {
        if (const std::string error = log.Open(arguments.logPath); !error.empty()) {
            ReportError(error);
            return EX_CANTCREAT;
        }
    }
    // OpenScriptOrReport gives no status of its own, so EX_DATAERR stands for its failures; the
    // checked opening is handed the variable to set another.
    int refused = EX_DATAERR;
    const std::unique_ptr<CScript> script = arguments.strictModes
                                                ? OpenCheckedScriptOrReport(arguments.path, refused)
                                                : OpenScriptOrReport(arguments.path);
    if (script == nullptr) return refused;
    // The file's values first, so that a -D sets its variable over them.
    std::vector<Definition> definitions;
    if (!arguments.defineFile.empty()) {
        const int status = ReadDefineFile(arguments.defineFile, arguments.strictModes, definitions);
        if (status != EX_OK) return status;
    }
    // Duplicates are kept: A=1 in the file and -D A=2 give both entries, in that order, and
    // DefinedNames then lists A twice.
    definitions.insert(definitions.end(), given.begin(), given.end());
    // Standard input held the script, so no answer can come from it.
    if (arguments.path == "-") arguments.options.nonInteractive = true;

    // From here on a signal ends the run in order: its programs, then the
    // log, then this program, by that signal.
    platform::HandleTerminationSignals(platform::TerminationMode::Deferred);
    platform::AdoptOrphans();
    // Null without --log. The host gets the same pointer, so it has to accept null too.
    RunLog* record = arguments.logPath.empty() ? nullptr : &log;
    if (record != nullptr) {
        // Start is given the names of the definitions, not their values.
        record->Start(arguments.path, AbsolutePath(arguments.path), DefinedNames(definitions),
                      arguments.dryRun);
    }
    // A steady clock, so that setting the system time during a run does not bend the duration in
    // the log.
    const auto started = std::chrono::steady_clock::now();
    TerminalHost host(arguments.options, stdin, Stderr(), record);
    host.SetDebugTree(script->Root());
    script->SetDryRun(arguments.dryRun);
    RunStatus status = RUN_OK;
    // The lambda writes `status` by reference, so the value is good only once this call has
    // returned.
    platform::RunOnLargeStack(kRunStackBytes,
                              [&] { status = script->RunScript(host, debug, definitions); });
    // Read once, so that ending the programs, the log record and the program's own end all go by
    // the same signal.
    const int signal = platform::TerminationSignal();
    if (signal != 0) platform::EndDescendants(platform::kEndingGrace);
    if (record != nullptr) {
        // Taken after EndDescendants, so after a signal the duration includes the time spent
        // ending the programs.
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        record->End({status, seconds.count(), script->CommandsRun(), script->Changes(),
                     script->AssumedExitCodes(), signal});
    }
    // Has to stay last: the process ends here, and the log's closing record must be written by
    // then.
    if (signal != 0) platform::EndBySignal(signal);
    // The enum's values are the exit statuses, so renumbering RunStatus changes what callers see
    // and what the footer promises.
    return static_cast<int>(status);
}

// The numbers are written out by hand: 64, 65 and 73 are EX_USAGE, EX_DATAERR and EX_CANTCREAT as
// Run returns them. A change there needs one here.
constexpr const char* kRunFooter =
    "Exit status: the run status (0 OK, 1 user abort, 2 script error, 3 Exit, 4 system error,\n"
    "5 an Exit that ends the run as failed);\n"
    "64 on a usage error, 65 when the script cannot be read, 73 when the log cannot be opened\n"
    "or is not a file (a FIFO, a device, a socket).\n"
    "SIGTERM, SIGHUP, and Ctrl+C when the script offers no Cancel, end the run as a user abort\n"
    "without questions, end every program it started, and then end tarn-cli by that signal.\n"
    "The log is described in /usr/share/doc/tarn-cli/log-format.md.";

constexpr const char* kDebugFooter =
    "Before each command the debugger asks for one of: step (run it, stop before the next),\n"
    "run (run on to the next breakpoint; Ctrl+C breaks), quit (a user abort), variables (print\n"
    "them), break N or delete N (set or delete a breakpoint before command N, numbered in the\n"
    "order show lists them, the root being 0).";

// Holds what run and debug share. The options keep references into `arguments`, which therefore
// has to outlive the parse.
void AddRunOptions(CLI::App& parser, RunArguments& arguments) {
    // Both callers set a longer footer after this call, and that one replaces it.
    parser.footer(kRunFooter);
    // Without allow_extra_args(false) a vector option goes on taking words, and "-D A=1 SCRIPT"
    // would swallow the script's path. This way each -D takes one value.
    parser
        .add_option("-D,--define", arguments.defines,
                    "Set variable NAME to VALUE when the run starts (repeatable)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    parser
        .add_option("--on-question", arguments.onQuestion,
                    "How a question without an answer line is decided: first (the first button), "
                    "no (No, else Cancel, else OK) or fail (the run ends with status 1)")
        ->check(CLI::IsMember({"first", "no", "fail"}))
        ->type_name("MODE");
    parser.add_flag("--non-interactive", arguments.options.nonInteractive,
                    "Read no answers: every question is decided by --on-question");
    parser.add_flag("--quiet", arguments.options.quiet,
                    "Leave out the summary of a run that ends OK, Information alerts with only "
                    "OK, and the prompts that --on-question answered");
    parser.add_flag("--verbose", arguments.options.verbose,
                    "Print each command's label before it runs, and did: with what it changed");
    parser.add_option("--log", arguments.logPath, "Append a JSON line for each event of the run")
        ->type_name("FILE");
    parser.add_option("SCRIPT", arguments.path, "The script file or its JSON form; - for stdin")
        ->required();
}

}  // namespace

// The returned callback shares ownership of the arguments, which keeps them alive after this
// function returns, through the parse and the run.
Subcommand AddRunCommand(CLI::App& app) {
    auto arguments = std::make_shared<RunArguments>();
    CLI::App* parser = app.add_subcommand("run", "Run a script without the editor");
    AddRunOptions(*parser, *arguments);
    parser->add_flag("--dry-run", arguments->dryRun,
                     "Change nothing: commands that would change files, the registry or start "
                     "programs say on stderr what they would do; all that reads runs");
    parser
        ->add_option("--define-file", arguments->defineFile,
                     "Set the variables of the file's NAME=VALUE lines, as -D does (before -D); "
                     "empty lines and lines starting with # are skipped")
        ->type_name("FILE");
    // Replaces the footer from AddRunOptions, so it has to come after that call. The 77 is
    // EX_NOPERM.
    parser->footer(std::string(kRunFooter) +
                   "\n65 also when the define file cannot be read or has a line that is not "
                   "NAME=VALUE.\nWith --strict-modes, 77 when another user than root could "
                   "change the script, this\nprogram, the define file, the registry folder or a "
                   "folder above them.");
    parser->add_flag("--strict-modes", arguments->strictModes,
                     "Run only when no one but root can change the script, this program, the "
                     "define file or the registry folder, nor a folder above them (what system "
                     "units run)");
    return {parser, [arguments] { return Run(*arguments, false); }};
}

// Registers no --dry-run, --define-file or --strict-modes, so a debug session makes real changes,
// reads no define file and opens the script without the check of who can change it.
Subcommand AddDebugCommand(CLI::App& app) {
    auto arguments = std::make_shared<RunArguments>();
    CLI::App* parser = app.add_subcommand("debug",
                                          "Step through a script: step, run, quit, variables, "
                                          "break N, delete N");
    AddRunOptions(*parser, *arguments);
    // The debugger's commands come first, then the exit statuses shared with run.
    parser->footer(std::string(kDebugFooter) + "\n" + kRunFooter);
    return {parser, [arguments] { return Run(*arguments, true); }};
}

}  // namespace tarn::cli
