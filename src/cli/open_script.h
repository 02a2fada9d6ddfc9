// Opening the script a subcommand was given.
#pragma once

#include <memory>
#include <string>

#include "model/root_cmd.h"
#include "runtime/script.h"

namespace tarn::cli {

// "-" names standard input wherever a subcommand reads a file.
bool IsStandardInput(const std::string& path);

// Reads the whole input `path` into `bytes`. Standard input is read from
// descriptor 0 itself: a socket, or a pipe that the user may not open by
// path, cannot be opened again as /dev/stdin. Returns the error text, or
// empty.
std::string ReadInput(const std::string& path, std::string& bytes);

// The script at `path` ("-": standard input), either a script file or its
// JSON form, told apart by content: JSON starts with '{' after any
// blanks, a script file never does. Null after the loader's messages and
// the reason were reported on stderr (the subcommand then exits with
// EX_DATAERR).
std::unique_ptr<CScript> OpenScriptOrReport(const std::string& path);

// The same for the bytes already read from `path`.
std::unique_ptr<CScript> ScriptFromBytesOrReport(const std::string& path, const std::string& bytes);

// The same, for a subcommand that only reads the tree: without the
// script's variables, which a million commands take a walk through the
// whole tree to declare.
std::unique_ptr<CRootCmd> OpenTreeOrReport(const std::string& path);

// For a subcommand about to end the process: leaves the tree to the end of
// the process, which takes back its memory at once, where destroying it
// walks every command again. It stays reachable from here, so a leak
// checker does not count it. Only the first tree is kept; a later one is
// destroyed as usual.
void KeepUntilExit(std::unique_ptr<CRootCmd> tree);

}  // namespace tarn::cli
