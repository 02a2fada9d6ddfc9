// Reading and writing script files.
#pragma once

#include <memory>
#include <string>

#include "model/command_factory.h"
#include "model/message_sink.h"
#include "model/script_file.h"
#include "platform/file_pieces.h"
#include "runtime/script.h"

namespace tarn {

struct OpenResult {
    std::unique_ptr<CScript> script;  // null when the file could not be used
    bool couldRead = false;           // false: the file itself could not be read
    std::string error;                // the failed-open reason
};

// Reads and loads a script file; its title is the file's name.
OpenResult OpenScriptFile(const std::string& path, CommandFactory factory, MessageSink& messages);
// Loads the script file that `file` reads, a window at a time as the load
// needs it, so the file is never in memory whole; `head` holds the bytes
// already read from it. After a fault of reading (`sourceFault`) nothing
// was shown: the file is for ReadWholeFile then, which tells the fault.
LoadResult LoadScriptPieces(platform::FilePieces& file, std::string head, CommandFactory factory,
                            MessageSink& messages);
// Loads a script image read elsewhere, under `title`.
OpenResult LoadScript(std::string_view bytes, CommandFactory factory, std::string title,
                      MessageSink& messages);

// Writes the script beside `path` and renames it into place, so a failure
// leaves the previous file as it was. Returns the error text, or empty.
std::string SaveScriptFile(CScript& script, const std::string& path);
// The same for a tree that is not a running script.
std::string SaveScriptFile(CRootCmd& root, const std::string& path);

}  // namespace tarn
