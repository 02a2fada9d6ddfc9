#include "cli/run_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "cli/console.h"
#include "formats/json_properties.h"
#include "platform/termination.h"
#include "runtime/script.h"

namespace tarn::cli {

namespace {

// ISO 8601 local time with milliseconds and the offset from UTC:
// "2026-12-21T15:04:05.123+01:00".
std::string Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[64];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff / 60;
    const long hours = (offset < 0 ? -offset : offset) / 60;
    const long minutes = (offset < 0 ? -offset : offset) % 60;
    std::snprintf(stamp + length, sizeof stamp - length, ".%03ld%c%02ld:%02ld",
                  now.tv_nsec / 1'000'000, offset < 0 ? '-' : '+', hours, minutes);
    return stamp;
}

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string UserName() {
    const uid_t uid = geteuid();
    if (const passwd* entry = getpwuid(uid)) return entry->pw_name;
    return std::to_string(uid);
}

Json Text(std::string_view text) { return TextToJson(std::string(text)); }

const char* ClassName(int32_t errorClass) {
    switch (errorClass) {
        case CLASS_SCRIPT_ERROR:
            return "script";
        case CLASS_SYSTEM_ERROR:
            return "system";
        case CLASS_EXIT:
            return "exit";
        default:
            return "abort";
    }
}

const char* OutcomeName(ReportOutcome outcome) {
    switch (outcome) {
        case ReportOutcome::Terminate:
            return "terminate";
        case ReportOutcome::Continue:
            return "continue";
        case ReportOutcome::Ignore:
            return "ignore";
    }
    return "";
}

const char* StatusName(RunStatus status) {
    switch (status) {
        case RUN_OK:
            return "ok";
        case RUN_USER_ABORT:
            return "abort";
        case RUN_SCRIPT_ERROR:
            return "script-error";
        case RUN_EXIT:
            return "exit";
        case RUN_SYSTEM_ERROR:
            return "system-error";
        case RUN_FAILED:
            return "failed";
    }
    return "";
}

}  // namespace

// An event's object: "event" and "time" first, then its own keys.
class RunLog::Event {
  public:
    explicit Event(const char* name) {
        mObject["event"] = name;
        mObject["time"] = Now();
    }
    Json& operator[](const char* key) { return mObject[key]; }
    std::string Line() const { return mObject.dump() + "\n"; }

  private:
    Json mObject;
};

RunLog::~RunLog() {
    if (mFd >= 0) close(mFd);
}

std::string RunLog::Open(const std::string& path) {
    mFd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mFd < 0) return "cannot open the log " + path + ": " + std::strerror(errno);
    mPath = path;
    return {};
}

void RunLog::Start(std::string_view script, const std::vector<std::string>& defines, bool dryRun) {
    Event event("start");
    event["script"] = Text(script);
    event["host"] = Text(HostName());
    event["user"] = Text(UserName());
    event["pid"] = static_cast<int64_t>(getpid());
    event["version"] = TARN_VERSION;
    Json names = Json::array();
    for (const std::string& name : defines) names.push_back(Text(name));
    event["defines"] = std::move(names);
    event["dry_run"] = dryRun;
    Write(event);
}

void RunLog::Question(std::string_view message, const std::vector<std::string>& buttons,
                      std::string_view answer, std::string_view answeredBy) {
    Event event("question");
    event["message"] = Text(message);
    event["buttons"] = buttons;
    event["answer"] = answer;
    event["answered_by"] = answeredBy;
    Write(event);
}

void RunLog::Error(const ReportRecord& report) {
    Event event("error");
    event["class"] = ClassName(report.errorClass);
    event["message"] = Text(report.message);
    event["command"] = Text(report.command);
    event["answer"] = OutcomeName(report.outcome);
    if (report.errorClass == CLASS_EXIT) event["failed"] = report.failed;
    Write(event);
}

void RunLog::Command(size_t index, std::string_view label) {
    Event event("command");
    event["index"] = index;
    event["label"] = Text(label);
    Write(event);
}

void RunLog::Would(std::string_view action, std::string_view command) {
    Event event("would");
    event["action"] = Text(action);
    event["command"] = Text(command);
    Write(event);
}

void RunLog::End(RunStatus status, double seconds, uint64_t commands, int signal) {
    Event event("end");
    event["status"] = static_cast<int>(status);
    event["status_name"] = StatusName(status);
    event["seconds"] = seconds;
    event["commands"] = commands;
    if (signal != 0) event["signal"] = platform::SignalName(signal);
    Write(event);
}

// One write per event, so that lines of runs that share the log never mix.
void RunLog::Write(const Event& event) {
    if (mFd < 0 || mFailed) return;
    const std::string line = event.Line();
    ssize_t written;
    do {
        written = write(mFd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(line.size())) {
        mFailed = true;
        ReportError("cannot write to the log " + mPath +
                    (written < 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
}

}  // namespace tarn::cli
