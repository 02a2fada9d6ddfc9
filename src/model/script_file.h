// The script file: header words, version rules and the root record.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/archive.h"
#include "model/command_factory.h"
#include "model/message_sink.h"
#include "model/root_cmd.h"

namespace tarn {

inline constexpr std::string_view kNotScriptMessage = "This is not a valid script file";
inline constexpr std::string_view kIncompatibleMessage =
    "The file is not compatible with this version of the program";
inline constexpr std::string_view kUpgradeMessage =
    "The file was created with an older version of the program. It will be automatically "
    "updated to the latest version.";

struct LoadResult {
    std::unique_ptr<CRootCmd> root;  // null when the load failed
    std::string error;               // why it failed, for the failed-open report
    bool sourceFault = false;        // the bytes could not be read: nothing is known of the file
};

// Reads a whole script file image. The program's own messages (wrong magic,
// other versions, the upgrade notice) go to `messages`; a failure returns no
// root and leaves nothing behind. Bytes after the root's "End" are ignored.
LoadResult LoadScriptImage(std::string_view bytes, CommandFactory factory, MessageSink& messages);
// The same for the bytes of a file handed on by `source` as the load needs
// them, after `head`, those already read from it (see Archive); `expected`
// is the file's size. After a fault of the source no message was shown.
LoadResult LoadScriptImage(std::string head, ByteSource source, uint64_t expected,
                           CommandFactory factory, MessageSink& messages);

// The file image of a script: header, version 5, the root record.
std::string StoreScriptImage(CRootCmd& root);
// The same bytes handed to `sink` a piece at a time, as they are made.
void StoreScriptImage(CRootCmd& root, const ByteSink& sink);

// The root record alone (the clipboard form).
std::string StoreRootRecord(CRootCmd& root);
LoadResult LoadRootRecord(std::string_view bytes, CommandFactory factory);

}  // namespace tarn
