// -D NAME=VALUE, as run, debug and check take it, and the define file of
// run --define-file.
#pragma once

#include <string>
#include <vector>

#include "runtime/script.h"

namespace tarn::cli {

// The first '=' ends the name, which follows the rules of every variable
// name. False after a message on stderr.
bool ParseDefinitions(const std::vector<std::string>& defines, std::vector<Definition>& out);

// Their names, in order.
std::vector<std::string> DefinedNames(const std::vector<Definition>& definitions);

// Moves the values of the -D options in a run's options (-D X, -DX,
// --define X, --define=X) to `defines`, checked as ParseDefinitions does.
// False after a message on stderr.
bool TakeDefinitions(std::vector<std::string>& options, std::vector<std::string>& defines);

// A define file holds one NAME=VALUE a line, read as -D reads it: the
// first '=' ends the name, and the value is the rest of the line as it is
// (blanks included; there are no quotes or escapes, so a value cannot hold
// a line break). A line ends with LF or CR LF; an empty line, and a line
// whose first character is '#', are skipped. Appends the file's values to
// `out` and returns 0, or after a message on stderr the exit status:
// EX_DATAERR for a file that cannot be read or a line that is not
// NAME=VALUE with a good name (named by its number), EX_NOPERM with
// `strictModes` for a file that others than root could change.
int ReadDefineFile(const std::string& path, bool strictModes, std::vector<Definition>& out);

}  // namespace tarn::cli
