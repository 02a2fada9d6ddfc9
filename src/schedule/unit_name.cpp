/*
 * Derives a schedule name from a script path, judges whether a name can be used and builds the two
 * unit names from it. NameFromScript yields only allowed characters, yet its result can be empty
 * or too long, so it still needs NameProblem. ServiceUnit and TimerUnit do no checking themselves.
 */
#include "schedule/unit_name.h"

namespace tarn::schedule {

namespace {

// systemd's limit on a unit name, without its terminating NUL.
constexpr size_t kUnitNameMax = 255;
constexpr std::string_view kPrefix = "tarn-";
// The longer of the two suffixes, so one check covers both units: 255 - 5 - 8 leaves 242
// characters for the name.
constexpr std::string_view kLongestSuffix = ".service";

bool AllowedInUnitName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '_' || c == '.' || c == '-';
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string NameFromScript(std::string_view scriptPath) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
    std::string_view stem = scriptPath.substr(scriptPath.rfind('/') + 1);
    // Only the last extension goes: "a.b.sh" gives "a.b", and ".sh" gives an empty name.
    const size_t dot = stem.rfind('.');
    if (dot != std::string_view::npos) stem = stem.substr(0, dot);
    std::string name;
    for (char c : stem) {
        if (AllowedInUnitName(c)) {
            name += c;
        } else if (!IsContinuationByte(c)) {
            name += '_';  // one '_' for each character, however many bytes it has
        }
    }
    return name;
}

std::string NameProblem(std::string_view name) {
    if (name.empty()) return "the schedule name is empty";
    for (char c : name) {
        if (!AllowedInUnitName(c)) {
            return "the schedule name \"" + std::string(name) +
                   "\" may hold only letters, digits and ':', '_', '.', '-'";
        }
    }
    if (kPrefix.size() + name.size() + kLongestSuffix.size() > kUnitNameMax) {
        return "the schedule name is longer than systemd allows";
    }
    return {};
}

std::string ServiceUnit(std::string_view name) {
    return std::string(kPrefix) + std::string(name) + ".service";
}

std::string TimerUnit(std::string_view name) {
    return std::string(kPrefix) + std::string(name) + ".timer";
}

}  // namespace tarn::schedule
