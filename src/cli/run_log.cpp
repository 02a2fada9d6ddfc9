/*
 * Appends events of a run to a log file, each as one line of JSON. Open comes first: it sets the
 * descriptor, the path and the run's id, and until it succeeds the recording methods write
 * nothing. Those methods take an Event from NewEvent, which fills in the shared keys, add their
 * own keys and hand it to Write. Start also keeps the script's name for End to repeat. The first
 * write that fails sets mFailed, which silences the log for the rest of the run.
 */
#include "cli/run_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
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
    // tm_gmtoff is in seconds east of UTC. The sign is kept apart from the digits so that neither
    // field shows a minus of its own: -12600 seconds give -210 minutes, then hours 3 and minutes
    // 30, printed as -03:30.
    const long offset = local.tm_gmtoff / 60;
    const long hours = (offset < 0 ? -offset : offset) / 60;
    const long minutes = (offset < 0 ? -offset : offset) % 60;
    // Writing starts on the null that strftime left, so the two parts join. The division cuts off
    // rather than rounds: 123999999 nanoseconds become .123, and the field never needs a fourth
    // digit.
    std::snprintf(stamp + length, sizeof stamp - length, ".%03ld%c%02ld:%02ld",
                  now.tv_nsec / 1'000'000, offset < 0 ? '-' : '+', hours, minutes);
    return stamp;
}

std::string HostName() {
    char name[256] = {};
    // A name too long for the buffer may come back without a null; the zeroed last byte, which
    // gethostname is not told about, ends it.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string UserName() {
    const uid_t uid = geteuid();
    // The effective user, whose rights the run has. One without a passwd entry is logged by
    // number.
    if (const passwd* entry = getpwuid(uid)) return entry->pw_name;
    return std::to_string(uid);
}

Json Text(std::string_view text) { return TextToJson(std::string(text)); }

// 128 bits from the system's random source as 32 hexadecimal digits.
std::string NewRunId() {
    unsigned char bytes[16] = {};
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted, so the loop goes on from
    // what it has. Any other failure leaves the remaining bytes zero, and the id still has 32
    // digits.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        id += kDigits[byte >> 4];
        id += kDigits[byte & 0xf];
    }
    return id;
}

const char* FileKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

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

// An event's object: "event", "time", "run" and "pid" first, then its
// own keys.
class RunLog::Event {
  public:
    Event(const char* name, const std::string& run) {
        mObject["event"] = name;
        mObject["time"] = Now();
        mObject["run"] = run;
        mObject["pid"] = static_cast<int64_t>(getpid());
    }
    Json& operator[](const char* key) { return mObject[key]; }
    std::string Line() const { return mObject.dump() + "\n"; }

  private:
    Json mObject;
};

RunLog::~RunLog() {
    if (mFd >= 0) close(mFd);
}

// A FIFO would block the run, a device or a socket swallow its record: the
// log must be a file. It is opened without blocking, so that a FIFO made in
// place of the file after the look is refused too, and read-write where it
// may be, to see whether it ends with a line break.
std::string RunLog::Open(const std::string& path) {
    struct stat info {};
    // Links and directories pass this check because open refuses them with an error text of its
    // own: O_NOFOLLOW stops at a link, and a directory cannot be opened for writing. A path with
    // nothing there makes lstat fail and is left to O_CREAT.
    if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode) &&
        !S_ISDIR(info.st_mode)) {
        return "the log " + path + " is " + FileKind(info.st_mode) + ", not a file";
    }
    // O_APPEND puts each write at the file's current end, also when another run has added lines
    // meanwhile. O_CLOEXEC keeps the descriptor out of programs that the run executes.
    constexpr int kFlags = O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    mFd = open(path.c_str(), O_RDWR | kFlags, 0600);
    // Taken before the second open, which can make mFd valid without the right to read.
    const bool readable = mFd >= 0;
    if (mFd < 0 && errno == EACCES) mFd = open(path.c_str(), O_WRONLY | kFlags, 0600);
    if (mFd < 0) return "cannot open the log " + path + ": " + std::strerror(errno);
    if (fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(mFd);
        // Without the reset the destructor would close this number a second time, and Write would
        // use it.
        mFd = -1;
        return "the log " + path + " is " + FileKind(info.st_mode) + ", not a file";
    }
    // A line cut short (a full disk) would swallow the first event.
    char last = '\n';
    // In a file of 120 bytes this reads the byte at 119; an empty file keeps the preset line
    // break. When the byte cannot be read, the line counts as cut short, which at worst costs an
    // empty line in the log.
    if (info.st_size > 0 && (!readable || pread(mFd, &last, 1, info.st_size - 1) != 1)) last = 0;
    mStartsLine = last != '\n';
    mPath = path;
    mRun = NewRunId();
    return {};
}

RunLog::Event RunLog::NewEvent(const char* name) const { return Event(name, mRun); }

void RunLog::Start(std::string_view script, std::string_view path,
                   const std::vector<std::string>& defines, bool dryRun) {
    mScript = script;
    Event event = NewEvent("start");
    event["script"] = Text(script);
    if (!path.empty()) event["path"] = Text(path);
    event["host"] = Text(HostName());
    event["user"] = Text(UserName());
    event["version"] = TARN_VERSION;
    Json names = Json::array();
    for (const std::string& name : defines) names.push_back(Text(name));
    event["defines"] = std::move(names);
    event["dry_run"] = dryRun;
    Write(event);
}

void RunLog::Question(std::string_view message, const std::vector<std::string>& buttons,
                      std::string_view answer, std::string_view answeredBy) {
    Event event = NewEvent("question");
    event["message"] = Text(message);
    // TerminalHost passes fixed words for these three, so unlike the message they go in without
    // Text.
    event["buttons"] = buttons;
    event["answer"] = answer;
    event["answered_by"] = answeredBy;
    Write(event);
}

void RunLog::Error(const ReportRecord& report) {
    Event event = NewEvent("error");
    event["class"] = ClassName(report.errorClass);
    event["message"] = Text(report.message);
    event["command"] = Text(report.command);
    event["answer"] = OutcomeName(report.outcome);
    if (report.errorClass == CLASS_EXIT) event["failed"] = report.failed;
    Write(event);
}

void RunLog::Command(size_t index, std::string_view label) {
    Event event = NewEvent("command");
    event["index"] = index;
    event["label"] = Text(label);
    Write(event);
}

void RunLog::Would(std::string_view action, std::string_view command) {
    Event event = NewEvent("would");
    event["action"] = Text(action);
    event["command"] = Text(command);
    Write(event);
}

void RunLog::Change(const ChangeRecord& change) {
    Event event = NewEvent("change");
    event["index"] = change.index;
    event["command"] = Text(change.command);
    event["action"] = Text(change.action);
    event["complete"] = change.complete;
    Write(event);
}

void RunLog::End(const Ending& ending) {
    Event event = NewEvent("end");
    event["script"] = Text(mScript);
    event["status"] = static_cast<int>(ending.status);
    event["status_name"] = StatusName(ending.status);
    event["seconds"] = ending.seconds;
    event["commands"] = ending.commands;
    event["changes"] = ending.changes;
    event["assumed"] = ending.assumed;
    // The key is left out, not set to 0, when no signal ended the run.
    if (ending.signal != 0) event["signal"] = platform::SignalName(ending.signal);
    Write(event);
}

// One write per event, newline included, so that lines of runs that share
// the log never mix. After a failed or short write nothing more is
// written: the next run starts a line of its own.
void RunLog::Write(const Event& event) {
    if (mFd < 0 || mFailed) return;
    std::string line = event.Line();
    // The line break goes into the same buffer, so it and the event are still one write.
    if (mStartsLine) line.insert(0, 1, '\n');
    ssize_t written;
    // An interrupted call that returns -1 has written nothing, so repeating it cannot double the
    // line.
    do {
        written = write(mFd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line.size())) {
        mStartsLine = false;
        return;
    }
    // Later calls return at the top of Write, so the failure is reported once. A short write, say
    // 40 of 120 bytes, counts as a failure too, though it leaves errno without a meaning; hence
    // the two forms of the reason.
    mFailed = true;
    const std::string reason = written < 0
                                   ? std::strerror(errno)
                                   : "only " + std::to_string(written) + " of " +
                                         std::to_string(line.size()) + " bytes were written";
    ReportError("cannot write to the log " + mPath + ": " + reason +
                "; the run goes on without it");
}

}  // namespace tarn::cli
