#include "commands/while_cmd.h"

#include "commands/command_editor.h"

namespace tarn {

int32_t CWhileCmd::EditProperties() { return EditWithInstalledEditor(*this); }

}  // namespace tarn
