/*
 * Opens a comment for editing through the installed editor.
 */
#include "commands/comment_cmd.h"

#include "model/command_editor.h"

namespace tarn {

int32_t CCommentCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
