// tarn-cli's --log FILE: one JSON object per line for each event of a run,
// as docs/log-format.md describes.
#pragma once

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

    // Opens FILE for appending; a new one is made with the modes 0600, and
    // a symbolic link is never followed. Returns the error text, or empty.
    std::string Open(const std::string& path);

    void Start(std::string_view script, const std::vector<std::string>& defines, bool dryRun);
    void Question(std::string_view message, const std::vector<std::string>& buttons,
                  std::string_view answer, std::string_view answeredBy);
    void Error(const ReportRecord& report);
    void Command(size_t index, std::string_view label);
    void Would(std::string_view action, std::string_view command);
    // `signal` 0: no signal ended the run.
    void End(RunStatus status, double seconds, uint64_t commands, int signal);

  private:
    class Event;
    void Write(const Event& event);

    int mFd = -1;
    std::string mPath;
    bool mFailed = false;
};

}  // namespace tarn::cli
