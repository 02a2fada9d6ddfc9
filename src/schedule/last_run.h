// The result of a schedule's last run, from the events of its log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarn::schedule {

struct LastRun {
    std::string run;            // the run's id; empty in a log written before runs had one
    std::optional<int> status;  // none while running, when unfinished, or not a number
    std::string statusName;     // "ok", "abort", ..., or "running" or "unfinished"
    std::string time;           // of the `end` event; of the `start` when there is none
    std::optional<uint64_t> changes;
};

// The last run is the one whose `start` comes last; its `end` is the one
// with the same `run` id (in an older log, the first `end` after it). A
// start without its end is "running" while its process still runs on this
// host, and "unfinished" otherwise. Lines that are not JSON are skipped.
// None when the log has no run or cannot be read.
std::optional<LastRun> ReadLastRun(const std::string& logPath);

// "STATUS_NAME (status N) at TIME", "running since TIME", "unfinished,
// started at TIME", or "never".
std::string LastResultText(const std::optional<LastRun>& last);

}  // namespace tarn::schedule
