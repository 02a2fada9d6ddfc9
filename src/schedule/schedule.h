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
    // The unit that stopped an add without force, being there already (one
    // that tarn-cli wrote: --force replaces no other).
    std::string existing;
};

struct AddRequest {
    std::string script;               // as given; relative to the current folder
    std::string calendar;             // a systemd calendar expression
    std::optional<std::string> name;  // none: from the script's file name
    Scope scope = Scope::User;
    bool enable = true;  // reload systemd and start the timer
    bool force = false;  // replace units of the same name
    std::vector<std::string> runOptions;
    // NAME=VALUE each: the run's -D values, which may be secrets, so they
    // are kept out of the units (whose text systemd shows to every user)
    // and off the command line, in a define file of the unit's owner.
    std::vector<std::string> defines;
    std::optional<std::string> randomDelay;  // the timer's RandomizedDelaySec=
    std::optional<std::string> timeout;      // the service's TimeoutStartSec=
    std::vector<std::string> properties;     // NAME=VALUE lines added to the service as given
    std::string program;                     // the tarn-cli the service runs, absolute
};

Outcome AddSchedule(const AddRequest& request);

struct ScheduleEntry {
    std::string name;
    std::string calendar;
    std::string script;
    std::string nextRun;  // "?" when systemd cannot say
    std::optional<LastRun> last;
    std::string randomDelay;  // empty: none
    std::string timeout;      // empty: systemd's
    std::vector<std::string> properties;
};

Outcome ListSchedules(Scope scope, std::vector<ScheduleEntry>& entries);
Outcome RemoveSchedule(const std::string& name, Scope scope);

// Where the units of `scope` go: TARN_SYSTEMD_DIR when set.
std::string UnitFolder(Scope scope);
// The log a schedule's runs append to.
std::string LogPath(Scope scope, const std::string& name);
// The define file of a schedule: in a folder of the unit's owner, or
// beside the units when TARN_SYSTEMD_DIR moved them, so that writing units
// there (to compare them, in a test) changes nothing else.
std::string DefineFilePath(Scope scope, const std::string& name);

}  // namespace tarn::schedule
