// Schedules: a script run by a systemd timer. What tarn-cli schedule and
// the editor's Schedule dialog do, with the exit statuses of tarn-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/last_run.h"

namespace tarn::schedule {

enum class Scope { User, System };

// What an operation did: its exit status (sysexits), the error when it
// failed, the lines of its result (stdout) and its notes (stderr).
struct Outcome {
    int status = 0;
    std::string error;
    std::vector<std::string> report;
    std::vector<std::string> notes;
    // The unit that stopped an add without force, being there already.
    std::string existing;
};

struct AddRequest {
    std::string script;    // as given; relative to the current folder
    std::string calendar;  // a systemd calendar expression
    std::string name;      // empty: from the script's file name
    Scope scope = Scope::User;
    bool enable = true;  // reload systemd and start the timer
    bool force = false;  // replace units of the same name
    std::vector<std::string> runOptions;
    std::string program;  // the tarn-cli the service runs, absolute
};

Outcome AddSchedule(const AddRequest& request);

struct ScheduleEntry {
    std::string name;
    std::string calendar;
    std::string script;
    std::string nextRun;  // "?" when systemd cannot say
    std::optional<LastRun> last;
};

Outcome ListSchedules(Scope scope, std::vector<ScheduleEntry>& entries);
Outcome RemoveSchedule(const std::string& name, Scope scope);

// Where the units of `scope` go: TARN_SYSTEMD_DIR when set.
std::string UnitFolder(Scope scope);
// The log a schedule's runs append to.
std::string LogPath(Scope scope, const std::string& name);

}  // namespace tarn::schedule
