// schedule list --json: one JSON object per line and schedule, for
// monitoring.
#pragma once

#include <string>

#include "schedule/schedule.h"

namespace tarn::cli {

// The keys `name`, `calendar`, `script`, `next`, `last`, `random_delay`,
// `timeout` and `properties`, without a line break.
std::string ScheduleJsonLine(const schedule::ScheduleEntry& entry);

}  // namespace tarn::cli
