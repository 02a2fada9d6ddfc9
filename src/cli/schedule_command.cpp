// tarn-cli schedule add|list|remove: scripts run by systemd timers.
#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "cli/console.h"
#include "cli/definitions.h"
#include "cli/schedule_json.h"
#include "cli/subcommands.h"
#include "schedule/schedule.h"
#include "schedule/strict_modes.h"

namespace tarn::cli {

namespace {

using schedule::Scope;

// Turns an outcome into the exit status. Notes are reported on success as well as on failure. A
// failed outcome keeps its own status, whatever becomes of the flush; only a good one leaves the
// status to FinishStdout.
int Finish(const schedule::Outcome& outcome) {
    for (const std::string& line : outcome.report) std::cout << line << '\n';
    for (const std::string& note : outcome.notes) ReportError(note);
    if (outcome.status != EX_OK) {
        ReportError(outcome.error);
        std::cout.flush();
        return outcome.status;
    }
    return FinishStdout();
}

// Prints the schedules as JSON lines or as a table. A failed listing goes to Finish, which reports
// the notes itself, so they are reported here only after that return. With JSON and no schedules
// nothing is printed, and the status is still that of FinishStdout.
int List(Scope scope, bool json) {
    std::vector<schedule::ScheduleEntry> entries;
    const schedule::Outcome outcome = schedule::ListSchedules(scope, entries);
    if (outcome.status != EX_OK) return Finish(outcome);
    for (const std::string& note : outcome.notes) ReportError(note);
    if (json) {
        for (const schedule::ScheduleEntry& entry : entries) {
            std::cout << ScheduleJsonLine(entry) << '\n';
        }
        return FinishStdout();
    }
    // The columns of what only some schedules set appear when one does.
    const auto any = [&](auto member) {
        // The member is passed as a pointer to member; strings and the property list both have
        // empty(), so one lambda serves all three columns.
        return std::any_of(
            entries.begin(), entries.end(),
            [&](const schedule::ScheduleEntry& entry) { return !(entry.*member).empty(); });
    };
    const bool delays = any(&schedule::ScheduleEntry::randomDelay);
    const bool timeouts = any(&schedule::ScheduleEntry::timeout);
    const bool properties = any(&schedule::ScheduleEntry::properties);
    // The header and the entries both go through this lambda, so all rows have the same cells in
    // the same order. If only timeouts are set, a row is name, calendar, next run, last result,
    // timeout and script. An entry that lacks a shown value gets "-", which keeps the later cells
    // in their columns.
    const auto withOptional = [&](std::vector<std::string> first, std::string delay,
                                  std::string timeout, std::string property, std::string script) {
        if (delays) first.push_back(delay.empty() ? "-" : delay);
        if (timeouts) first.push_back(timeout.empty() ? "-" : timeout);
        if (properties) first.push_back(property.empty() ? "-" : property);
        first.push_back(std::move(script));
        return first;
    };
    std::vector<std::vector<std::string>> rows{
        withOptional({"NAME", "CALENDAR", "NEXT RUN", "LAST RESULT"}, "RANDOM DELAY", "TIMEOUT",
                     "PROPERTIES", "SCRIPT")};
    for (const schedule::ScheduleEntry& entry : entries) {
        std::string joined;
        for (const std::string& property : entry.properties) {
            // Several properties share one cell: Nice=5 and CPUQuota=20% become "Nice=5;
            // CPUQuota=20%".
            joined += (joined.empty() ? "" : "; ") + property;
        }
        rows.push_back(withOptional(
            {entry.name, entry.calendar, entry.nextRun, schedule::LastResultText(entry.last)},
            entry.randomDelay, entry.timeout, joined, entry.script));
    }
    // The header alone would look like a result, so an empty list prints no table, only this
    // message, and is no failure.
    if (entries.empty()) {
        ReportError("no schedules in " + schedule::UnitFolder(scope));
        return FinishStdout();
    }
    // The header row is there even without entries, and since all rows are equally long its size
    // fits each of them.
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Cells are filled up to the widest one plus two blanks: in a column of width 8 a cell
            // of 3 characters gets 7. The last cell gets none, so lines do not end in blanks.
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        std::cout << line << '\n';
    }
    return FinishStdout();
}

}  // namespace

// Registers the parsers and returns what runs after parsing. The options write through references
// into the shared objects made here; the returned function holds copies of those pointers, so it
// must be kept until parsing is over, or the options would write into freed memory.
Subcommand AddScheduleCommand(CLI::App& app) {
    CLI::App* parser =
        app.add_subcommand("schedule", "Run scripts on a schedule with systemd timers");
    // One of add, list and remove must be given; the returned function relies on this when it
    // takes what is neither add nor list for remove.
    parser->require_subcommand(1);

    auto add = std::make_shared<schedule::AddRequest>();
    // Given empty is not the same as not given: each is refused.
    auto addName = std::make_shared<std::string>();
    auto addDelay = std::make_shared<std::string>();
    auto addTimeout = std::make_shared<std::string>();
    auto addSystem = std::make_shared<bool>(false);
    auto noEnable = std::make_shared<bool>(false);
    CLI::App* addParser =
        parser->add_subcommand("add", "Write a timer and a service that run SCRIPT");
    // Calendar, properties, force, script and run options are parsed straight into the request.
    // The name, the delay and the timeout go through strings of their own, as the request has to
    // tell an absent one from an empty one.
    addParser
        ->add_option("--on", add->calendar,
                     "When to run: a systemd calendar such as daily or 'Mon *-*-* 02:00'")
        ->required();
    CLI::Option* nameOption = addParser->add_option(
        "--name", *addName, "The schedule's name (default: the script's file name)");
    CLI::Option* delayOption =
        addParser
            ->add_option(
                "--random-delay", *addDelay,
                "Start each run up to SPAN later, at random (RandomizedDelaySec=), so that "
                "many hosts do not start at once")
            ->type_name("SPAN");
    CLI::Option* timeoutOption =
        addParser
            ->add_option(
                "--timeout", *addTimeout,
                "End a run that takes longer than SPAN (TimeoutStartSec=); without it a run "
                "never times out")
            ->type_name("SPAN");
    // Each -p takes a single value. An option bound to a vector would otherwise go on to take the
    // words after it, so that in "-p Nice=5 SCRIPT" the script would become a property.
    addParser
        ->add_option("-p,--property", add->properties,
                     "Add the line NAME=VALUE to the service's [Service] section (repeatable)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    addParser->add_flag("--system", *addSystem, "A system timer, run as root (root only)");
    addParser->add_flag("--no-enable", *noEnable, "Write the units but do not start the timer");
    addParser->add_flag("--force", add->force,
                        "Replace units of the same name that tarn-cli schedule wrote");
    addParser->add_option("SCRIPT", add->script, "The script file")->required();
    addParser->add_option("RUN-OPTIONS", add->runOptions,
                          "After --: options added to the run, such as -D host=web01 (the -D "
                          "values go to a define file, mode 0600, not into the units)");
    addParser->footer(
        "Exit status: 0 when written; 64 a bad option, name, path, time span or property;\n"
        "65 a calendar systemd refuses, a script that cannot be read, a unit of that name that\n"
        "tarn-cli did not write; 69 no systemd-analyze, or the timer did not start; 73 a unit\n"
        "exists (without --force), the unit folder cannot be written; 77 --system without\n"
        "root, or a script, this program, the registry folder or the define folder that\n"
        "others than root can change.");

    auto listSystem = std::make_shared<bool>(false);
    CLI::App* listParser = parser->add_subcommand("list", "Show the schedules");
    listParser->add_flag("--system", *listSystem, "The system timers");
    auto listJson = std::make_shared<bool>(false);
    listParser->add_flag("--json", *listJson,
                         "One JSON object per line and schedule: name, calendar, script, next, "
                         "last, random_delay, timeout, properties");

    auto removeName = std::make_shared<std::string>();
    auto removeSystem = std::make_shared<bool>(false);
    CLI::App* removeParser =
        parser->add_subcommand("remove", "Stop a schedule's timer and delete its units");
    removeParser->add_option("NAME", *removeName, "The schedule's name")->required();
    removeParser->add_flag("--system", *removeSystem, "A system timer (root only)");

    return {parser, [=] {
                if (addParser->parsed()) {
                    // The count tells whether the option was on the command line. With --name ""
                    // the empty name is passed on, where leaving the field alone would select the
                    // default name.
                    if (nameOption->count() > 0) add->name = *addName;
                    if (delayOption->count() > 0) add->randomDelay = *addDelay;
                    if (timeoutOption->count() > 0) add->timeout = *addTimeout;
                    // Runs before AddSchedule, so bad definitions end the command before a
                    // schedule is added.
                    if (!TakeDefinitions(add->runOptions, add->defines)) return EX_USAGE;
                    add->scope = *addSystem ? Scope::System : Scope::User;
                    add->enable = !*noEnable;
                    // The service runs the program that wrote it.
                    add->program = schedule::RunningProgram();
                    // RunningProgram returns an empty string when it cannot find this program's
                    // file; the service then gets the usual installed path.
                    if (add->program.empty()) add->program = "/usr/bin/tarn-cli";
                    return Finish(schedule::AddSchedule(*add));
                }
                if (listParser->parsed()) {
                    return List(*listSystem ? Scope::System : Scope::User, *listJson);
                }
                // Only remove is left here.
                return Finish(schedule::RemoveSchedule(
                    *removeName, *removeSystem ? Scope::System : Scope::User));
            }};
}

}  // namespace tarn::cli
