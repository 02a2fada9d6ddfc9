/*
 * Tests a service's extra properties by letting systemd parse real unit files. A quick form test
 * comes first; then both units are written to a temporary folder, `systemd-analyze verify` reads
 * them, and the line numbers in its messages are turned back into the property at fault. The
 * result starts as Refused, becomes NoChecker where the check itself could not be made, and Valid
 * at the very end. TemporaryFolder cleans up on whichever return is taken.
 */
#include "schedule/property_check.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "schedule/system_tool.h"
#include "schedule/systemd_text.h"
#include "schedule/unit_files.h"
#include "schedule/unit_name.h"

namespace tarn::schedule {

namespace {

// Plain ASCII ranges, so the answer does not depend on the locale as isalnum's would.
bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Returns why the property cannot be a unit line, or empty. "Nice=5" and "Nice=" pass; "=5" has an
// empty key and is refused.
std::string FormProblem(const std::string& property) {
    const size_t equals = property.find('=');
    const std::string key = property.substr(0, equals);
    // Without '=' the key is the whole text, so "Nice" alone would pass the character test; the
    // npos test is what refuses it.
    if (equals == std::string::npos || key.empty() ||
        !std::all_of(key.begin(), key.end(), IsKeyCharacter)) {
        return "the property \"" + property + "\" is not NAME=VALUE";
    }
    // CheckProperties counts one line per property, so a property of two lines would shift the
    // numbers of those after it.
    if (HasControlCharacter(property) || !IsUtf8(property)) {
        return "the property \"" + property + "\" is not one line of UTF-8 text";
    }
    return {};
}

// A folder of its own in the temporary folder, removed with what it holds.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/tarn-verify.XXXXXX";
        // mkdtemp fills in the X's in place. On failure mPath stays empty, and errno is left for
        // the caller's message.
        if (mkdtemp(pattern.data()) != nullptr) mPath = pattern;
    }
    ~TemporaryFolder() {
        // rmdir takes only an empty folder, so the files go first. A file noted but not written
        // merely makes its unlink fail.
        for (const std::string& file : mFiles) unlink(file.c_str());
        if (!mPath.empty()) rmdir(mPath.c_str());
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return mPath; }
    void Holds(const std::string& file) { mFiles.push_back(file); }

  private:
    std::string mPath;
    std::vector<std::string> mFiles;
};

// The number of the service's first property line.
size_t FirstPropertyLine(const UnitSettings& settings) {
    UnitSettings without = settings;
    without.properties.clear();
    const std::string text = ServiceText(without);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

PropertyCheck CheckProperties(const UnitSettings& settings) {
    PropertyCheck check;
    check.result = PropertyCheck::Result::Refused;
    for (const std::string& property : settings.properties) {
        if (std::string problem = FormProblem(property); !problem.empty()) {
            check.message = problem;
            return check;
        }
    }
    TemporaryFolder folder;
    if (folder.Path().empty()) {
        check.result = PropertyCheck::Result::NoChecker;
        check.message =
            std::string("cannot make a folder to check the properties in: ") + std::strerror(errno);
        return check;
    }
    const std::string service = folder.Path() + "/" + ServiceUnit(settings.name);
    const std::string timer = folder.Path() + "/" + TimerUnit(settings.name);
    // Noted before the write, so that files of a write that fails half way are removed too.
    folder.Holds(service);
    folder.Holds(timer);
    if (std::string problem =
            WriteUnitFiles({{service, ServiceText(settings)}, {timer, TimerText(settings)}});
        !problem.empty()) {
        check.result = PropertyCheck::Result::NoChecker;
        check.message = "cannot write the units to check the properties: " + problem;
        return check;
    }
    const ToolResult tool = RunTool({"systemd-analyze", "verify", service, timer});
    if (!tool.started) {
        check.result = PropertyCheck::Result::NoChecker;
        check.message =
            "systemd-analyze is not installed, so --property cannot be checked "
            "(Debian's package systemd has it)";
        return check;
    }
    // "PATH:LINE: TEXT" names a line of the service; the first such line,
    // else the first line of all, says why.
    const size_t first = FirstPropertyLine(settings);
    std::istringstream lines(tool.err);
    std::string reason;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(service + ":", 0) == 0) {
            const std::string rest = line.substr(service.size() + 1);
            // strtoul stops at the colon: "14: Unknown key" gives 14. Text without a number gives
            // 0, which is below any property line.
            const size_t number = std::strtoul(rest.c_str(), nullptr, 10);
            const size_t textStart = rest.find_first_not_of(' ', rest.find(':') + 1);
            const std::string text =
                rest.find(':') == std::string::npos || textStart == std::string::npos
                    ? rest
                    : rest.substr(textStart);
            if (number >= first && number < first + settings.properties.size()) {
                check.message = "systemd does not take the property \"" +
                                settings.properties[number - first] + "\": " + text;
                return check;
            }
            check.message = "systemd does not take the service: " + text;
            return check;
        }
        // Kept for a failure in which no line names the service, such as one about the timer.
        if (reason.empty() && !line.empty()) reason = line;
    }
    if (tool.status != 0) {
        check.message = "systemd refuses the service with its properties" +
                        (reason.empty() ? std::string() : ": " + reason);
        return check;
    }
    check.result = PropertyCheck::Result::Valid;
    return check;
}

}  // namespace tarn::schedule
