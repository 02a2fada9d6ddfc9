#include "cli/open_script.h"

#include "cli/console.h"
#include "commands/command_factory.h"
#include "runtime/script_io.h"

namespace tarn::cli {

std::unique_ptr<CScript> OpenScriptOrReport(const std::string& path) {
    StderrMessageSink messages;
    OpenResult opened = OpenScriptFile(path, CreateCommand, messages);
    if (opened.script == nullptr) {
        ReportError(opened.couldRead ? "cannot load " + path + ": " + opened.error : opened.error);
    }
    return std::move(opened.script);
}

}  // namespace tarn::cli
