// Commands on the system clipboard, in a MIME type of the program's own, so
// that two running copies can exchange them.
#pragma once

#include <memory>

class QMimeData;

namespace tarn {
class CBaseCmd;
class CVariableStore;
}  // namespace tarn

namespace tarn::editor {

inline constexpr const char* kClipboardMimeType = "application/x-tarn-script";

// The command with its subtree (and, as the record format has it, the
// commands after it in its chain), as a root record; also as JSON text of
// the command alone, for other programs. A drag carries the same.
QMimeData* CommandMimeData(CBaseCmd& command);
// The first command of the data's record with its subtree, its names
// declared in `variables`; null when there is none or the data is damaged.
std::unique_ptr<CBaseCmd> CommandFromMimeData(const QMimeData* data, CVariableStore& variables);

void PutCommandOnClipboard(CBaseCmd& command);
bool ClipboardHoldsCommands();
std::unique_ptr<CBaseCmd> TakeCommandFromClipboard(CVariableStore& variables);

}  // namespace tarn::editor
