// The seam through which commands open their property dialogs: the editor
// installs an implementation at start-up; without one, EditProperties
// returns 0.
#pragma once

#include <cstdint>

namespace tarn {

class CBaseCmd;

class CommandEditor {
  public:
    virtual ~CommandEditor() = default;
    // Opens the dialog of `cmd`'s type (by its Tag); nonzero when it closed
    // with OK and the command's fields were updated.
    virtual int32_t Edit(CBaseCmd& cmd) = 0;

    // The editor in use, or null; not owned.
    static CommandEditor* Installed();
    static void Install(CommandEditor* editor);
};

// EditProperties of every command class that has a dialog.
int32_t EditWithInstalledEditor(CBaseCmd& cmd);

}  // namespace tarn
