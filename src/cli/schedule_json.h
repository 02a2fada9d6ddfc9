// schedule list --json: one JSON object per line and schedule, for
// monitoring.
#pragma once

#include <string>

#include "schedule/schedule.h"

namespace tarn::cli {

// The keys `name`, `calendar`, `script`, `next` and `last`, without a line
// break.
std::string ScheduleJsonLine(const schedule::ScheduleEntry& entry);

}  // namespace tarn::cli
