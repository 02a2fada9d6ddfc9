#include "schedule/unit_text.h"

#include <algorithm>
#include <sstream>

#include "schedule/systemd_text.h"

namespace tarn::schedule {

namespace {

// The first line of both units: what wrote them and how to take them away.
constexpr const char* kMark =
    "# Written by tarn-cli schedule; remove with: tarn-cli schedule remove ";

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/a.sh" lies in "/", where cutting at the slash would leave an empty path.
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr const char* kStrictModes = "--strict-modes";
constexpr const char* kDefineFile = "--define-file";
// Where a run finds the copy of its define file that systemd made; the one
// variable in a line this program writes, so it is the one word written
// without quotes.
constexpr const char* kDefineCredential = "${CREDENTIALS_DIRECTORY}/defines";
// The last line of the service that this program always writes; the
// properties follow it.
constexpr const char* kLastFixedLine = "SuccessExitStatus=3\n";

// The Exec line with the credential's word quoted as its own text, so that
// it splits back into that word. Blanks delimit it: within a quoted word
// its text would follow a '$'.
std::string CredentialQuoted(std::string exec) {
    const std::string raw = std::string(" ") + kDefineCredential + " ";
    if (const size_t at = exec.find(raw); at != std::string::npos) {
        exec.replace(at, raw.size(), " " + QuoteExecWord(kDefineCredential) + " ");
    }
    return exec;
}

}  // namespace

std::vector<std::string> ServiceCommand(const UnitSettings& settings) {
    std::vector<std::string> words{settings.program, "run",   "--on-question=fail",
                                   "--quiet",        "--log", settings.log};
    if (settings.strictModes) words.push_back(kStrictModes);
    if (settings.defineFile) {
        words.push_back(kDefineFile);
        words.push_back(settings.defineCredential ? kDefineCredential : *settings.defineFile);
    }
    words.insert(words.end(), settings.runOptions.begin(), settings.runOptions.end());
    words.push_back(settings.script);
    return words;
}

std::string ServiceText(const UnitSettings& settings) {
    const std::vector<std::string> words = ServiceCommand(settings);
    // The word after the first --define-file, which comes before the run
    // options.
    const size_t credential =
        settings.defineFile && settings.defineCredential
            ? static_cast<size_t>(std::find(words.begin(), words.end(), kDefineFile) -
                                  words.begin()) +
                  1
            : words.size();
    std::string exec;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!exec.empty()) exec += ' ';
        exec += i == credential ? words[i] : QuoteExecWord(words[i]);
    }
    std::string text = kMark + settings.name + "\n[Unit]\nDescription=Tarn script " +
                       EscapeSpecifiers(settings.name) + "\n\n[Service]\nType=oneshot\n" +
                       "WorkingDirectory=" + EscapeSpecifiers(Folder(settings.script)) + "\n";
    if (settings.registryDir) {
        text +=
            "Environment=" + QuoteEnvironment("TARN_REGISTRY_DIR", *settings.registryDir) + "\n";
    }
    if (settings.systemLogs) text += "LogsDirectory=tarn\n";
    if (settings.defineFile && settings.defineCredential) {
        text += "LoadCredential=defines:" + EscapeSpecifiers(*settings.defineFile) + "\n";
    }
    text += "ExecStart=" + exec + "\n";
    if (!settings.timeout.empty()) text += "TimeoutStartSec=" + settings.timeout + "\n";
    // An Exit command ends a run with status 3; that is not a failure. An
    // Exit set to fail ends it with 5, which is.
    text += kLastFixedLine;
    for (const std::string& property : settings.properties) text += property + "\n";
    return text;
}

std::string TimerText(const UnitSettings& settings) {
    return kMark + settings.name + "\n[Unit]\nDescription=Schedule of Tarn script " +
           EscapeSpecifiers(settings.name) + "\n\n[Timer]\nOnCalendar=" + settings.calendar + "\n" +
           (settings.randomDelay.empty() ? ""
                                         : "RandomizedDelaySec=" + settings.randomDelay + "\n") +
           "Persistent=true\n\n[Install]\nWantedBy=timers.target\n";
}

std::optional<std::string> UnitValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    // With the '=' included, "ExecStart" does not match a line that begins "ExecStartPre=".
    const std::string prefix = key + "=";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    }
    return std::nullopt;
}

bool WrittenByThisProgram(const std::string& unitText) { return unitText.rfind(kMark, 0) == 0; }

std::optional<ReadBack> ReadUnits(const std::string& serviceText, const std::string& timerText) {
    if (!WrittenByThisProgram(serviceText)) return std::nullopt;
    // What follows the fixed lines is the properties, which may set any
    // key again.
    const size_t end = serviceText.find(std::string("\n") + kLastFixedLine);
    const std::string fixed = serviceText.substr(0, end);
    const std::optional<std::string> exec = UnitValue(fixed, "ExecStart");
    const std::optional<std::string> calendar = UnitValue(timerText, "OnCalendar");
    if (!exec || !calendar) return std::nullopt;
    const std::optional<std::vector<std::string>> words = SplitExecLine(CredentialQuoted(*exec));
    if (!words || words->size() < 7 || (*words)[4] != "--log") return std::nullopt;
    ReadBack back;
    back.calendar = *calendar;
    back.script = words->back();
    back.log = (*words)[5];
    back.strictModes = (*words)[6] == kStrictModes;
    back.randomDelay = UnitValue(timerText, "RandomizedDelaySec").value_or("");
    back.timeout = UnitValue(fixed, "TimeoutStartSec").value_or("");
    if (end != std::string::npos) {
        std::istringstream lines(serviceText.substr(end + 1 + std::string(kLastFixedLine).size()));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) back.properties.push_back(line);
        }
    }
    return back;
}

}  // namespace tarn::schedule
