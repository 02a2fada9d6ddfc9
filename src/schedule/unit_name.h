// The names of a schedule's units: tarn-NAME.service and tarn-NAME.timer.
#pragma once

#include <string>
#include <string_view>

namespace tarn::schedule {

// The schedule name for a script: its file name without the extension,
// each character that a unit name may not hold (anything but ASCII
// letters, digits, ':', '_', '.' and '-') becoming '_'. Empty when
// nothing is left.
std::string NameFromScript(std::string_view scriptPath);

// Why `name` cannot name a schedule, or empty when it can: it must not be
// empty, must hold only the characters above and must leave the unit
// names within systemd's length limit.
std::string NameProblem(std::string_view name);

std::string ServiceUnit(std::string_view name);  // tarn-NAME.service
std::string TimerUnit(std::string_view name);    // tarn-NAME.timer

}  // namespace tarn::schedule
