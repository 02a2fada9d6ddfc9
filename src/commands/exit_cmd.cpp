#include "commands/exit_cmd.h"

#include "commands/command_editor.h"

namespace tarn {

int32_t CExitCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
