// The text of a schedule's two units, and what `schedule list` reads back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarn::schedule {

struct UnitSettings {
    std::string name;
    std::string program;  // tarn-cli, absolute
    std::string script;   // absolute
    std::string log;      // absolute
    std::string calendar;
    std::vector<std::string> runOptions;  // added before the script
    std::optional<std::string> registryDir;
    bool systemLogs = false;                // the log is under /var/log/tarn, which systemd makes
    bool strictModes = false;               // the run checks that only root can change what it runs
    std::optional<std::string> defineFile;  // the file that holds the run's -D values
    bool defineCredential = false;          // systemd hands the run a copy of it as a credential
    std::string randomDelay;                // RandomizedDelaySec= of the timer; empty: none
    std::string timeout;                    // TimeoutStartSec= of the service; empty: systemd's
    std::vector<std::string> properties;    // NAME=VALUE lines added to [Service] as given
};

// The command line the service runs, one word each.
std::vector<std::string> ServiceCommand(const UnitSettings& settings);

std::string ServiceText(const UnitSettings& settings);
std::string TimerText(const UnitSettings& settings);

// Whether a unit's text is one this program wrote: its first line says so.
bool WrittenByThisProgram(const std::string& unitText);

// What a written pair of units says; nullopt when the service's text is
// not one this program writes.
struct ReadBack {
    std::string calendar;
    std::string script;
    std::string log;
    bool strictModes = false;
    std::string randomDelay;
    std::string timeout;
    std::vector<std::string> properties;
};
std::optional<ReadBack> ReadUnits(const std::string& serviceText, const std::string& timerText);

// The value of the first `key=` line of a unit text, or nullopt.
std::optional<std::string> UnitValue(const std::string& text, const std::string& key);

}  // namespace tarn::schedule
