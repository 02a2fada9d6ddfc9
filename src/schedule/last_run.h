// The result of a schedule's last run, from the `end` event of its log.
#pragma once

#include <string>

namespace tarn::schedule {

// "STATUS_NAME (status N) at TIME" from the log's last `end` event;
// "never" when the log has none or cannot be read.
std::string LastResult(const std::string& logPath);

}  // namespace tarn::schedule
