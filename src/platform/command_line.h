// Splitting a command line into a program and its arguments without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::platform {

// Splits `line` into words by the quoting rules of a POSIX shell, with no
// expansion or substitution of any kind ($, `, *, ~ and operators such as
// | ; & < > are plain characters, and '#' starts no comment):
// - blanks, tabs and line breaks separate words;
// - '...' keeps everything up to the next single quote as it is;
// - "..." keeps everything up to the next unescaped double quote, where a
//   backslash escapes only $ ` " \ and a line break;
// - outside quotes a backslash keeps the next character as it is;
// - a backslash before a line break, quoted with " or not, removes both;
// - quoted parts join the text around them, so "" alone is an empty word.
// Returns false, with the last error EINVAL, when a quote is left open or
// the line ends just after a backslash.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& words);

}  // namespace tarn::platform
