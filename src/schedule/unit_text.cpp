#include "schedule/unit_text.h"

#include <sstream>

#include "schedule/systemd_text.h"

namespace tarn::schedule {

namespace {

// The first line of both units: what wrote them and how to take them away.
constexpr const char* kMark =
    "# Written by tarn-cli schedule; remove with: tarn-cli schedule remove ";

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr const char* kStrictModes = "--strict-modes";

}  // namespace

std::vector<std::string> ServiceCommand(const UnitSettings& settings) {
    std::vector<std::string> words{settings.program, "run",   "--on-question=fail",
                                   "--quiet",        "--log", settings.log};
    if (settings.strictModes) words.push_back(kStrictModes);
    words.insert(words.end(), settings.runOptions.begin(), settings.runOptions.end());
    words.push_back(settings.script);
    return words;
}

std::string ServiceText(const UnitSettings& settings) {
    std::string exec;
    for (const std::string& word : ServiceCommand(settings)) {
        if (!exec.empty()) exec += ' ';
        exec += QuoteExecWord(word);
    }
    std::string text = kMark + settings.name + "\n[Unit]\nDescription=Tarn script " +
                       EscapeSpecifiers(settings.name) + "\n\n[Service]\nType=oneshot\n" +
                       "WorkingDirectory=" + EscapeSpecifiers(Folder(settings.script)) + "\n";
    if (settings.registryDir) {
        text +=
            "Environment=" + QuoteEnvironment("TARN_REGISTRY_DIR", *settings.registryDir) + "\n";
    }
    if (settings.systemLogs) text += "LogsDirectory=tarn\n";
    // An Exit command ends a run with status 3; that is not a failure. An
    // Exit set to fail ends it with 5, which is.
    return text + "ExecStart=" + exec + "\nSuccessExitStatus=3\n";
}

std::string TimerText(const UnitSettings& settings) {
    return kMark + settings.name + "\n[Unit]\nDescription=Schedule of Tarn script " +
           EscapeSpecifiers(settings.name) + "\n\n[Timer]\nOnCalendar=" + settings.calendar +
           "\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
}

std::optional<std::string> UnitValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    const std::string prefix = key + "=";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    }
    return std::nullopt;
}

std::optional<ReadBack> ReadUnits(const std::string& serviceText, const std::string& timerText) {
    if (serviceText.rfind(kMark, 0) != 0) return std::nullopt;
    const std::optional<std::string> exec = UnitValue(serviceText, "ExecStart");
    const std::optional<std::string> calendar = UnitValue(timerText, "OnCalendar");
    if (!exec || !calendar) return std::nullopt;
    const std::optional<std::vector<std::string>> words = SplitExecLine(*exec);
    if (!words || words->size() < 7 || (*words)[4] != "--log") return std::nullopt;
    return ReadBack{*calendar, words->back(), (*words)[5], (*words)[6] == kStrictModes};
}

}  // namespace tarn::schedule
