/*
 * Adds, lists and removes timed runs of scripts, each stored as a systemd service and timer that
 * share a name. Adding makes its checks first, then writes the files, and at last has systemctl
 * start the timer or tells the user how to. Listing and removing keep no record of their own: they
 * read the units back and pass over or refuse those that ReadUnits does not recognise. All paths
 * come from the scope, the name and the environment, so a schedule is found again only under the
 * same settings of these. Results travel in an Outcome, as an error with its exit status or as
 * report lines and notes.
 */
#include "schedule/schedule.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "schedule/calendar.h"
#include "schedule/last_run.h"
#include "schedule/property_check.h"
#include "schedule/strict_modes.h"
#include "schedule/system_tool.h"
#include "schedule/systemd_text.h"
#include "schedule/time_span.h"
#include "schedule/unit_files.h"
#include "schedule/unit_name.h"
#include "schedule/unit_text.h"

namespace tarn::schedule {

namespace {

// The status is a sysexits.h code, for example EX_USAGE for a bad argument, EX_NOPERM where root
// is needed and EX_UNAVAILABLE where a systemd tool cannot do its part.
Outcome Failure(int status, std::string error) {
    Outcome outcome;
    outcome.status = status;
    outcome.error = std::move(error);
    return outcome;
}

// An unset variable and an empty one give the same result, so callers need to test only for empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// HOME wins over the password database; "/" is left for a user id that has no entry there.
std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (!home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? user->pw_dir : "/";
}

// An XDG base folder: the variable when it holds an absolute path, else
// the default under the home folder.
std::string XdgFolder(const char* variable, const char* fallback) {
    const std::string value = Environment(variable);
    return !value.empty() && value[0] == '/' ? value : HomeFolder() + "/" + fallback;
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? user->pw_name : std::to_string(getuid());
}

// lstat looks at the link itself, so a dangling link counts as existing and RefusedReplacement
// does not take its path for a free one.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

// Only joins, without resolving "..": in /home/a, "../job" becomes "/home/a/../job". An empty path
// gives the current folder with a slash at its end.
std::string Absolute(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : CurrentFolder() + "/" + path;
}

// The script's absolute path: its folder resolved, its own name kept, so a
// link to the current version of a script stays the link.
std::string ScriptPath(const std::string& given) {
    // The path is absolute from here on, so it holds a slash and rfind finds one. If /srv/jobs
    // links to /data/jobs, then "/srv/jobs/nightly" becomes "/data/jobs/nightly", even when
    // "nightly" is a link itself.
    const std::string absolute = Absolute(given);
    const size_t slash = absolute.rfind('/');
    const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
    char resolved[PATH_MAX];
    // A folder that cannot be resolved leaves the path as it was; UnreadableScript then tests that
    // path and gives the reason.
    if (realpath(folder.c_str(), resolved) == nullptr) return absolute;
    const std::string base = resolved;
    // For a script directly in "/", the base is dropped, as "/" + "/job" would give "//job".
    return (base == "/" ? "" : base) + absolute.substr(slash);
}

// Why the script cannot be scheduled as it is, or empty.
std::string UnreadableScript(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes, while a folder or a pipe is refused
    // by the next test.
    if (stat(path.c_str(), &info) != 0) return "cannot read " + path + ": " + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return path + " is not a script file";
    if (access(path.c_str(), R_OK) != 0) return "cannot read " + path + ": " + std::strerror(errno);
    return {};
}

// The command as text for messages; SystemctlWords builds the same command as a word list for
// RunTool.
std::string Systemctl(Scope scope) {
    return scope == Scope::User ? "systemctl --user" : "systemctl";
}

// Inserts at the front, so the last insert comes first: {"daemon-reload"} becomes {"systemctl",
// "--user", "daemon-reload"} for a user.
std::vector<std::string> SystemctlWords(Scope scope, std::vector<std::string> words) {
    if (scope == Scope::User) words.insert(words.begin(), "--user");
    words.insert(words.begin(), "systemctl");
    return words;
}

// Whether systemctl can reach the manager that reads the units of `scope`.
// Never when TARN_SYSTEMD_DIR moved the units where systemd does not look.
std::string WhySystemdIsUnreachable(Scope scope) {
    if (!Environment("TARN_SYSTEMD_DIR").empty()) {
        return "TARN_SYSTEMD_DIR is set, and systemd does not read units from there";
    }
    if (!ToolExists("systemctl")) return "systemctl is not installed";
    struct stat info {};
    // This folder exists only where systemd is the running init; having systemctl installed does
    // not prove that.
    if (stat("/run/systemd/system", &info) != 0) return "this system does not run systemd";
    // systemctl --user reaches the user's manager through a socket in XDG_RUNTIME_DIR, which may
    // be missing outside a login session, for example in a cron job.
    if (scope == Scope::User) {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty() || !Exists(runtime + "/bus")) {
            return "there is no user bus (no login session of " + UserName() + ")";
        }
    }
    return {};
}

// Returns the first problem found, or empty when the words can all stand in a unit line.
std::string CheckWords(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (!IsUtf8(word)) {
            return "\"" + word +
                   "\" is not UTF-8 text, and systemd ignores unit lines that are not";
        }
        if (HasControlCharacter(word)) {
            return "\"" + word + "\" holds a control character, which a unit line cannot hold";
        }
    }
    return {};
}

// systemd-logind keeps a file named after each lingering user in this folder. Without lingering,
// the user's manager ends with the last session and takes the timers with it.
void NoteLinger(Outcome& outcome) {
    const std::string user = UserName();
    if (Exists("/var/lib/systemd/linger/" + user)) return;
    outcome.notes.push_back("lingering is off for " + user + ", so user timers stop when " + user +
                            " logs out; to keep them running: loginctl enable-linger " + user);
}

// The same two steps that Enable runs itself, as text to copy; a change to one belongs in the
// other. The reload comes first, so that systemd knows the new files when the timer is enabled.
std::vector<std::string> StartCommands(Scope scope, const std::string& name) {
    return {Systemctl(scope) + " daemon-reload",
            Systemctl(scope) + " enable --now " + TimerUnit(name)};
}

// Reloads systemd and starts the timer, or says how to.
void Enable(const AddRequest& request, const std::string& name, const CalendarCheck& calendar,
            Outcome& outcome) {
    // Three cases follow from this: starting was not asked for (the reason stays empty, and the
    // commands are shown), it was asked for but systemd is out of reach (a note and the commands),
    // or it can be done here.
    const std::string unreachable =
        request.enable ? WhySystemdIsUnreachable(request.scope) : std::string();
    if (request.enable && unreachable.empty()) {
        for (const auto& words :
             {SystemctlWords(request.scope, {"daemon-reload"}),
              SystemctlWords(request.scope, {"enable", "--now", TimerUnit(name)})}) {
            const ToolResult result = RunTool(words);
            // The first failing step ends the start, but the units stay on disk, and the error
            // says so. Only the first line of systemctl's error text is passed on.
            if (!result.started || result.status != 0) {
                outcome.status = EX_UNAVAILABLE;
                outcome.error = "the units are written, but starting the timer failed: " +
                                (result.err.empty() ? std::string("systemctl did not run")
                                                    : result.err.substr(0, result.err.find('\n')));
                return;
            }
        }
        // The time comes from the calendar check that AddSchedule made before writing, so no tool
        // has to run again.
        if (!calendar.nextRuns.empty())
            outcome.report.push_back("Next run: " + calendar.nextRuns[0]);
        return;
    }
    if (!unreachable.empty()) outcome.notes.push_back("not started: " + unreachable);
    outcome.report.push_back("To start the timer, run:");
    for (const std::string& command : StartCommands(request.scope, name)) {
        outcome.report.push_back("  " + command);
    }
}

// Why `define` cannot be a line of a define file, or empty.
std::string DefineProblem(const std::string& define) {
    const size_t equals = define.find('=');
    if (equals == std::string::npos) return "-D " + define + ": NAME=VALUE expected";
    // The define file holds one define per line, so "A=1\nB=2" would turn into two. The message
    // shows the name alone, not the value.
    if (define.find_first_of("\r\n") != std::string::npos) {
        return "the value of -D " + define.substr(0, equals) +
               " holds a line break, which a define file cannot hold";
    }
    return {};
}

// Refuses a time span that systemd would not read.
std::optional<Outcome> RefusedSpan(const std::optional<std::string>& span,
                                   const std::string& option) {
    // No outcome means nothing to refuse: the option was not given, or its span is valid. A span
    // that could not be checked is refused too, but with EX_UNAVAILABLE, as the user's argument
    // may be right.
    if (!span) return std::nullopt;
    const SpanCheck check = CheckTimeSpan(*span, option);
    if (check.result == SpanCheck::Result::Valid) return std::nullopt;
    return Failure(check.result == SpanCheck::Result::Refused ? EX_USAGE : EX_UNAVAILABLE,
                   check.message);
}

// Refuses to replace a unit that this program did not write, and without
// --force one that it did.
std::optional<Outcome> RefusedReplacement(const std::string& path, bool force) {
    if (!Exists(path)) return std::nullopt;
    std::string text;
    // Tested before `force`, so --force cannot replace a foreign unit. A file that exists but
    // cannot be read counts as foreign.
    if (!ReadWholeFile(path, text) || !WrittenByThisProgram(text)) {
        return Failure(EX_DATAERR,
                       path + " was not written by tarn-cli schedule; it is left as it is");
    }
    if (force) return std::nullopt;
    Outcome outcome = Failure(EX_CANTCREAT, path + " exists already (--force replaces it)");
    // Set for this refusal alone, so a caller can tell "exists already" from the other failures
    // and knows which file it is.
    outcome.existing = path;
    return outcome;
}

// The path must hold a slash. "/a/b" gives "/a", and "/a" gives "/" instead of an empty text.
std::string ParentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string UnitFolder(Scope scope) {
    // The override comes before the scope, so user and system schedules share the folder while it
    // is set.
    const std::string overridden = Environment("TARN_SYSTEMD_DIR");
    if (!overridden.empty()) return overridden;
    if (scope == Scope::System) return "/etc/systemd/system";
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "/systemd/user";
}

// TARN_SYSTEMD_DIR does not move the logs, unlike the units and the define files.
std::string LogPath(Scope scope, const std::string& name) {
    if (scope == Scope::System) return "/var/log/tarn/" + name + ".log";
    return XdgFolder("XDG_STATE_HOME", ".local/state") + "/tarn/" + name + ".log";
}

std::string DefineFilePath(Scope scope, const std::string& name) {
    const std::string overridden = Environment("TARN_SYSTEMD_DIR");
    // Made absolute because the path goes into the service's settings, and the service does not
    // start in the folder of this command. The ending keeps the file out of ListSchedules, which
    // looks for ".timer".
    if (!overridden.empty()) return Absolute(overridden) + "/tarn-" + name + ".defines";
    if (scope == Scope::System) return "/etc/tarn/defines/" + name;
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tarn/defines/" + name;
}

Outcome AddSchedule(const AddRequest& request) {
    const std::string name = request.name.value_or(NameFromScript(request.script));
    // The name becomes part of file names below, so it has to pass before a path is built from it,
    // whether it was given or taken from the script.
    if (std::string problem = NameProblem(name); !problem.empty()) {
        return Failure(EX_USAGE, problem);
    }
    if (request.scope == Scope::System && geteuid() != 0) {
        return Failure(EX_NOPERM, "--system needs root: a system unit runs its script as root");
    }
    const std::string script = ScriptPath(request.script);
    if (std::string problem = UnreadableScript(script); !problem.empty()) {
        return Failure(EX_DATAERR, problem);
    }
    for (const std::string& define : request.defines) {
        if (std::string problem = DefineProblem(define); !problem.empty()) {
            return Failure(EX_USAGE, problem);
        }
    }

    UnitSettings settings;
    settings.name = name;
    settings.program = request.program;
    settings.script = script;
    settings.log = LogPath(request.scope, name);
    settings.calendar = request.calendar;
    settings.runOptions = request.runOptions;
    settings.systemLogs = request.scope == Scope::System;
    // ListSchedules looks for this setting in the system units it reads back and advises renewing
    // those without it.
    settings.strictModes = request.scope == Scope::System;
    // Worked out even without defines, as the file of an earlier schedule with this name is
    // removed near the end.
    const std::string defineFile = DefineFilePath(request.scope, name);
    if (!request.defines.empty()) {
        settings.defineFile = defineFile;
        // A user manager cannot be relied on to load credentials.
        settings.defineCredential = request.scope == Scope::System;
    }
    settings.randomDelay = request.randomDelay.value_or("");
    settings.timeout = request.timeout.value_or("");
    settings.properties = request.properties;
    const char* registry = std::getenv("TARN_REGISTRY_DIR");
    // The folder is taken from this command's environment and fixed in the settings as an absolute
    // path, as a relative one would depend on where the run starts.
    if (registry != nullptr && *registry != '\0') settings.registryDir = Absolute(registry);
    std::vector<std::string> words = ServiceCommand(settings);
    // The registry folder is added just for the check, so that it has to meet the same rules as
    // the words of the command.
    if (settings.registryDir) words.push_back(*settings.registryDir);
    if (std::string problem = CheckWords(words); !problem.empty()) {
        return Failure(EX_USAGE, problem);
    }
    // systemd strips the end of every unit line, and WorkingDirectory=
    // takes no quotes.
    const std::string folder = script.substr(0, script.rfind('/'));
    // For a script in "/", such as "/job", the folder is empty here, and back() must not be called
    // on an empty string.
    if (!folder.empty() && (folder.back() == ' ' || folder.back() == '\t')) {
        return Failure(EX_USAGE, "the folder \"" + folder +
                                     "\" ends with a blank, which systemd drops from "
                                     "WorkingDirectory=");
    }
    // Whoever can change the script, the program or the registry folder decides what root will
    // run. Without a folder from the environment, the one that RegistryFolder gives is tested.
    if (request.scope == Scope::System) {
        for (const std::string& problem :
             {WhoElseCanChange(script), WhoElseCanChange(request.program, "the program"),
              WhoElseCanChangeRegistryFolder(settings.registryDir.value_or(RegistryFolder()))}) {
            if (!problem.empty()) {
                return Failure(EX_NOPERM, problem +
                                              "; a system unit runs as root, so only root may "
                                              "be able to change it");
            }
        }
    }

    // The checks that run systemd's tools start here, after the cheaper ones. The result is kept,
    // as Enable reports the next run from it.
    const CalendarCheck calendar = CheckCalendar(request.calendar, 1);
    if (calendar.result == CalendarCheck::Result::Refused) {
        return Failure(EX_DATAERR, calendar.message);
    }
    if (calendar.result == CalendarCheck::Result::NoChecker) {
        return Failure(EX_UNAVAILABLE, calendar.message);
    }
    if (auto refused = RefusedSpan(request.randomDelay, "--random-delay")) return *refused;
    if (auto refused = RefusedSpan(request.timeout, "--timeout")) return *refused;
    // This check reads whole units, calendar and spans included. Coming after their own checks, it
    // leaves a bad calendar or span to be reported under its own option.
    if (!settings.properties.empty()) {
        const PropertyCheck check = CheckProperties(settings);
        if (check.result != PropertyCheck::Result::Valid) {
            return Failure(
                check.result == PropertyCheck::Result::Refused ? EX_USAGE : EX_UNAVAILABLE,
                check.message);
        }
    }

    const std::string unitFolder = UnitFolder(request.scope);
    const std::string servicePath = unitFolder + "/" + ServiceUnit(name);
    const std::string timerPath = unitFolder + "/" + TimerUnit(name);
    // Both units are tested before the first write, so a refusal over the timer does not leave a
    // new service beside an old timer.
    for (const std::string& path : {servicePath, timerPath}) {
        if (auto refused = RefusedReplacement(path, request.force)) return *refused;
    }
    if (std::string problem = MakeFolders(unitFolder, 0755); !problem.empty()) {
        return Failure(EX_CANTCREAT, "cannot make the unit folder " + problem);
    }
    // Only a user schedule gets its log folder here, with mode 0700, so that other users cannot
    // read the logs.
    if (request.scope == Scope::User) {
        const std::string logFolder = settings.log.substr(0, settings.log.rfind('/'));
        if (std::string problem = MakeFolders(logFolder, 0700); !problem.empty()) {
            return Failure(EX_CANTCREAT, "cannot make the log folder " + problem);
        }
    }
    std::vector<UnitFile> files;
    Outcome outcome;
    if (settings.defineFile) {
        // The define file's folder, not the script's folder of the same name above.
        const std::string folder = ParentFolder(defineFile);
        if (std::string problem = MakeFolders(folder, 0700); !problem.empty()) {
            return Failure(EX_CANTCREAT, "cannot make the define folder " + problem);
        }
        // The run reads systemd's copy, which is root's: what root may not
        // let others change is the file that copy is made from.
        if (request.scope == Scope::System) {
            // Tested after MakeFolders, as the folder may have been there already with wider
            // rights than 0700.
            if (std::string problem = WhoElseCanChange(folder, "the define folder");
                !problem.empty()) {
                return Failure(EX_NOPERM, problem +
                                              "; a system unit runs as root, so only root may "
                                              "be able to change it");
            }
        }
        std::string text;
        // Defines "A=1" and "B=2" give "A=1\nB=2\n". DefineProblem has refused line breaks, so one
        // define stays one line.
        for (const std::string& define : request.defines) text += define + "\n";
        // Before the units, so that no unit names a file not yet there.
        files.push_back({defineFile, text, 0600});
        // Noted ahead of the write, yet not reported if it fails, because a Failure is then
        // returned in place of this outcome.
        outcome.report.push_back("Wrote " + defineFile);
    }
    files.push_back({servicePath, ServiceText(settings)});
    files.push_back({timerPath, TimerText(settings)});
    if (std::string problem = WriteUnitFiles(files); !problem.empty()) {
        return Failure(EX_CANTCREAT, "cannot write " + problem);
    }
    outcome.report.push_back("Wrote " + servicePath);
    outcome.report.push_back("Wrote " + timerPath);
    // The values an earlier schedule of this name kept, which no unit names
    // now.
    if (!settings.defineFile && unlink(defineFile.c_str()) == 0) {
        // Reached only if a file was really removed; usually there is none, and the failed unlink
        // is ignored.
        outcome.report.push_back("Removed " + defineFile);
    }
    // A failed start sets an error status in the outcome but keeps its report, so the user still
    // learns which files were written.
    Enable(request, name, calendar, outcome);
    if (request.scope == Scope::User) NoteLinger(outcome);
    return outcome;
}

Outcome ListSchedules(Scope scope, std::vector<ScheduleEntry>& entries) {
    // Cleared first, so that a missing folder gives an empty list and not what the caller had in
    // it.
    entries.clear();
    const std::string folder = UnitFolder(scope);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return {};  // no folder, no schedules
    std::vector<std::string> names;
    for (const dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
        const std::string file = entry->d_name;
        constexpr std::string_view kPrefix = "tarn-", kSuffix = ".timer";
        // The size must exceed both parts together, which leaves out "tarn-.timer" with its empty
        // name and keeps the compare below within the text.
        if (file.size() > kPrefix.size() + kSuffix.size() && file.rfind(kPrefix, 0) == 0 &&
            file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            // "tarn-backup.timer" has 17 characters; less 5 for the prefix and 6 for the suffix, 6
            // remain from position 5: "backup".
            names.push_back(
                file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size()));
        }
    }
    closedir(dir);
    // readdir gives the files in no set order.
    std::sort(names.begin(), names.end());
    Outcome outcome;
    for (const std::string& name : names) {
        std::string service, timer;
        // Skips a timer whose service is missing, and files that went away after the folder was
        // read.
        if (!ReadWholeFile(folder + "/" + ServiceUnit(name), service) ||
            !ReadWholeFile(folder + "/" + TimerUnit(name), timer)) {
            continue;
        }
        const std::optional<ReadBack> units = ReadUnits(service, timer);
        if (!units) continue;  // a unit of the same name that this program did not write
        if (scope == Scope::System && !units->strictModes) {
            outcome.notes.push_back(name +
                                    ": written by an older tarn-cli: renew it with "
                                    "schedule add --force");
        }
        // Asked anew at each listing, as the next run moves on with time. A calendar that is
        // refused, or a missing tool, shows as "?" and does not end the listing.
        const CalendarCheck calendar = CheckCalendar(units->calendar, 1);
        entries.push_back({name, units->calendar, units->script,
                           calendar.nextRuns.empty() ? "?" : calendar.nextRuns[0],
                           ReadLastRun(units->log), units->randomDelay, units->timeout,
                           units->properties});
    }
    return outcome;
}

Outcome RemoveSchedule(const std::string& name, Scope scope) {
    if (std::string problem = NameProblem(name); !problem.empty()) {
        return Failure(EX_USAGE, problem);
    }
    if (scope == Scope::System && geteuid() != 0) {
        return Failure(EX_NOPERM, "--system needs root: system units belong to root");
    }
    const std::string folder = UnitFolder(scope);
    const std::string servicePath = folder + "/" + ServiceUnit(name);
    const std::string timerPath = folder + "/" + TimerUnit(name);
    std::string service, timer;
    // Fails only when the service cannot be read and there is no timer either. A timer left alone
    // is enough to go on to the test of who wrote the units.
    if (!ReadWholeFile(servicePath, service) && !Exists(timerPath)) {
        return Failure(EX_DATAERR, "there is no schedule " + name + " in " + folder);
    }
    ReadWholeFile(timerPath, timer);
    // Comes before anything is stopped or deleted, so a foreign unit of this name keeps running
    // and stays on disk.
    if (!ReadUnits(service, timer)) {
        return Failure(EX_DATAERR, servicePath +
                                       " was not written by tarn-cli schedule; "
                                       "it is left as it is");
    }

    Outcome outcome;
    const std::string unreachable = WhySystemdIsUnreachable(scope);
    if (unreachable.empty()) {
        // Done while the unit files are still there, as systemctl needs them to disable the timer.
        // A failure becomes a note, and the removal goes on.
        const ToolResult stopped =
            RunTool(SystemctlWords(scope, {"disable", "--now", TimerUnit(name)}));
        if (!stopped.started || stopped.status != 0) {
            outcome.notes.push_back("systemctl could not stop " + TimerUnit(name) + ": " +
                                    stopped.err.substr(0, stopped.err.find('\n')));
        }
    }
    // Where `systemctl enable` links the timer from; it goes with the units.
    const std::string wanted = folder + "/timers.target.wants/" + TimerUnit(name);
    // The timer goes before the service, so that a failure in between does not leave a timer with
    // nothing to start. unlink removes the link in `wanted` itself, not the file it points to.
    for (const std::string& path : {timerPath, servicePath, wanted, DefineFilePath(scope, name)}) {
        if (unlink(path.c_str()) == 0) {
            if (path != wanted) outcome.report.push_back("Removed " + path);
        } else if (errno != ENOENT) {
            return Failure(EX_CANTCREAT, "cannot remove " + path + ": " + std::strerror(errno));
        }
    }
    // The reload makes systemd forget the deleted units. Where it cannot be reached from here, the
    // user gets the command to run instead.
    if (unreachable.empty()) {
        RunTool(SystemctlWords(scope, {"daemon-reload"}));
    } else {
        outcome.notes.push_back("not reloaded: " + unreachable +
                                "; where the timer was started, run: " + Systemctl(scope) +
                                " daemon-reload");
    }
    return outcome;
}

}  // namespace tarn::schedule
