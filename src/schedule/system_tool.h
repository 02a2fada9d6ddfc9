// Running the systemd tools (systemd-analyze, systemctl) and reading what
// they print.
#pragma once

#include <string>
#include <vector>

namespace tarn::schedule {

struct ToolResult {
    bool started = false;  // false: the program is not installed or cannot run
    int status = -1;       // exit status; 128 + the signal when one ended it
    std::string out;
    std::string err;
};

// Runs `words` (the program searched on PATH) with standard input from
// /dev/null, and waits for it.
ToolResult RunTool(const std::vector<std::string>& words);

// True when `program` is found on PATH as an executable file.
bool ToolExists(const std::string& program);

}  // namespace tarn::schedule
