#include "commands/if_cmd.h"

#include "commands/command_editor.h"

namespace tarn {

int32_t CIfCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
