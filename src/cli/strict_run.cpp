/*
 * Opens a script for a strict run. The program's file and the registry folder are checked first,
 * then the script, and the first problem is reported and ends it. The script's bytes are read
 * through the descriptor that its check returned.
 */
#include "cli/strict_run.h"

#include <sys/stat.h>
#include <sysexits.h>

#include <cerrno>
#include <cstring>

#include "cli/console.h"
#include "cli/open_script.h"
#include "platform/file_io.h"
#include "schedule/strict_modes.h"

namespace tarn::cli {

namespace {

constexpr const char* kWhy = "; --strict-modes runs only what no one but root can change";

}  // namespace

std::unique_ptr<CScript> OpenCheckedScriptOrReport(const std::string& path, int& status) {
    // Preset for the refusals below; a script that stat cannot find changes it.
    status = EX_NOPERM;
    const std::string program = schedule::RunningProgram();
    if (program.empty()) {
        ReportError(std::string("cannot find this program's file in /proc/self/exe") + kWhy);
        return nullptr;
    }
    for (const std::string& problem :
         {schedule::WhoElseCanChange(program, "the program"),
          schedule::WhoElseCanChangeRegistryFolder(schedule::RegistryFolder())}) {
        if (!problem.empty()) {
            ReportError(problem + kWhy);
            return nullptr;
        }
    }
    // A script that is not there is one that cannot be read, as without
    // the checks.
    if (struct stat info{}; stat(path.c_str(), &info) != 0) {
        ReportError("cannot open " + path + ": " + std::strerror(errno));
        status = EX_DATAERR;
        return nullptr;
    }
    std::string problem;
    const int fd = schedule::OpenWhatOnlyRootCanChange(path, "the script", problem);
    if (fd < 0) {
        ReportError(problem + kWhy);
        return nullptr;
    }
    // From here on a failure lies in the script's contents. The value also stays after success, so
    // a caller must look at the pointer before the status.
    status = EX_DATAERR;
    std::string bytes;
    if (const std::string error = platform::ReadWholeFile(fd, path, bytes); !error.empty()) {
        ReportError(error);
        return nullptr;
    }
    return ScriptFromBytesOrReport(path, bytes);
}

}  // namespace tarn::cli
