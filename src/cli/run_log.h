// tarn-cli's --log FILE: one JSON object per line for each event of a run,
// as docs/log-format.md describes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/run_host.h"

namespace tarn::cli {

class RunLog {
  public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Opens FILE for appending; a new one is made with the modes 0600, a
    // symbolic link is never followed, and anything but a regular file (a
    // FIFO, a device, a socket) is refused. Returns the error text, or empty.
    std::string Open(const std::string& path);

    // `path` is the script's absolute path, empty when it has none
    // (standard input).
    void Start(std::string_view script, std::string_view path,
               const std::vector<std::string>& defines, bool dryRun);
    void Question(std::string_view message, const std::vector<std::string>& buttons,
                  std::string_view answer, std::string_view answeredBy);
    void Error(const ReportRecord& report);
    void Command(size_t index, std::string_view label);
    void Would(std::string_view action, std::string_view command);
    void Change(const ChangeRecord& change);
    struct Ending {
        RunStatus status;
        double seconds;
        uint64_t commands;
        uint64_t changes;
        std::vector<size_t> assumed;  // a dry run's exit codes taken as 0
        int signal;                   // 0: no signal ended the run
    };
    void End(const Ending& ending);

  private:
    class Event;
    Event NewEvent(const char* name) const;
    void Write(const Event& event);

    int mFd = -1;
    std::string mPath;
    std::string mRun;          // the run's id, 32 hexadecimal digits
    std::string mScript;       // as named on the command line
    bool mStartsLine = false;  // the log did not end with a line break
    bool mFailed = false;
};

}  // namespace tarn::cli
