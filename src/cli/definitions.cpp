/*
 * Turns NAME=VALUE text, from -D options or a define file, into Definition pairs, and stops at the
 * first bad entry with a message on stderr. Both sources split at the first '=' and put the name
 * through the same check. Results are appended to the caller's vector, so the entries before a bad
 * one stay in it after a failure. TakeDefinitions works a step earlier, on raw option words, and
 * keeps the text of the definitions rather than the parsed pairs.
 */
#include "cli/definitions.h"

#include <sys/stat.h>
#include <sysexits.h>

#include <cerrno>
#include <cstring>

#include "cli/console.h"
#include "platform/file_io.h"
#include "runtime/variable_store.h"
#include "schedule/strict_modes.h"

namespace tarn::cli {

namespace {

// Why `name` cannot be defined, or empty.
std::string NameProblem(const std::string& name) {
    if (CheckName(name, nullptr, true)) return {};
    return std::string(name.empty() ? kEmptyNameMessage : kBadNameMessage);
}

// Splits one line of a define file into `out`; returns why it cannot be.
std::string ParseDefineLine(const std::string& line, Definition& out) {
    // Tested before the split, so that a NUL is refused in the value as well as in the name.
    if (line.find('\0') != std::string::npos) return "a line holds a NUL byte";
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "NAME=VALUE expected";
    // "A=b=c" gives the name "A" and the value "b=c"; "A=" gives an empty value, which is no
    // error.
    out = {line.substr(0, equals), line.substr(equals + 1)};
    return NameProblem(out.name);
}

// `status` is set ahead of each step to what a failure of that step means: EX_NOPERM for the
// checked opening, EX_DATAERR for the reading. It counts only when an error text is returned.
std::string ReadCheckedFile(const std::string& path, std::string& bytes, int& status) {
    status = EX_NOPERM;
    std::string problem;
    const int fd = schedule::OpenWhatOnlyRootCanChange(path, "the define file", problem);
    if (fd < 0) return problem + "; --strict-modes runs only what no one but root can change";
    status = EX_DATAERR;
    // Reads through the descriptor that was checked: opening `path` again could reach another file
    // put there since.
    return platform::ReadWholeFile(fd, path, bytes);
}

}  // namespace

bool ParseDefinitions(const std::vector<std::string>& defines, std::vector<Definition>& out) {
    for (const std::string& define : defines) {
        const size_t equals = define.find('=');
        if (equals == std::string::npos) {
            ReportError("-D " + define + ": NAME=VALUE expected");
            return false;
        }
        Definition definition{define.substr(0, equals), define.substr(equals + 1)};
        if (std::string problem = NameProblem(definition.name); !problem.empty()) {
            ReportError("-D " + define + ": " + problem);
            return false;
        }
        out.push_back(std::move(definition));
    }
    return true;
}

std::vector<std::string> DefinedNames(const std::vector<Definition>& definitions) {
    std::vector<std::string> names;
    names.reserve(definitions.size());
    for (const Definition& definition : definitions) names.push_back(definition.name);
    return names;
}

// `options` is replaced only on success, but `defines` has already grown when a check fails. The
// pairs parsed here serve the check alone and are dropped.
bool TakeDefinitions(std::vector<std::string>& options, std::vector<std::string>& defines) {
    std::vector<std::string> others;
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string& option = options[i];
        if (option == "-D" || option == "--define") {
            if (i + 1 == options.size()) {
                ReportError(option + " needs NAME=VALUE");
                return false;
            }
            // Steps over the value too, so that it is not read as an option, even if it starts
            // with '-'.
            defines.push_back(options[++i]);
        } else if (option.rfind("--define=", 0) == 0) {
            defines.push_back(option.substr(9));
        } else if (option.rfind("-D", 0) == 0) {
            // A lone -D was taken above, so at least one character follows: "-DA=1" gives "A=1".
            defines.push_back(option.substr(2));
        } else {
            others.push_back(option);
        }
    }
    std::vector<Definition> checked;
    if (!ParseDefinitions(defines, checked)) return false;
    options = std::move(others);
    return true;
}

int ReadDefineFile(const std::string& path, bool strictModes, std::vector<Definition>& out) {
    std::string bytes;
    int status = EX_DATAERR;
    std::string error;
    // A path that stat cannot reach ends with EX_DATAERR in strict mode too, as ReadCheckedFile
    // has not run.
    if (struct stat info{}; stat(path.c_str(), &info) != 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
    } else {
        error = strictModes ? ReadCheckedFile(path, bytes, status)
                            : platform::ReadWholeFile(path, bytes);
    }
    if (!error.empty()) {
        ReportError(error);
        return status;
    }
    size_t number = 0;
    // With "A=1\nB=2" the first line ends at 3 and the next starts at 4; that one has no LF, so it
    // ends at the size, 7, and a start of 8 ends the loop. A final LF adds no empty line.
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so that a message gives the line's place in the
        // file.
        ++number;
        // Comes before the test for an empty line, so that a line of CR LF alone is skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Definition definition;
        if (std::string problem = ParseDefineLine(line, definition); !problem.empty()) {
            ReportError(path + ":" + std::to_string(number) + ": " + problem);
            return EX_DATAERR;
        }
        out.push_back(std::move(definition));
    }
    return EX_OK;
}

}  // namespace tarn::cli
