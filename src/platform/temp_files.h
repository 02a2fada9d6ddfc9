// The temporary script files of Execute and the shell that runs them.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

enum class ScriptFileResult { Ok, CannotCreate, CannotWrite };

class TempFiles {
  public:
    virtual ~TempFiles();

    // Creates a new file in TempFolder() named "TRN", six unique letters or
    // digits and ".sh", and writes exactly `text` into it; `path` receives
    // its full name. The file is created exclusively, so an existing name
    // or a planted link is never used, and only the user may read or write
    // it. A file that cannot be written is removed again. On failure the
    // last error holds the reason.
    virtual ScriptFileResult WriteScriptFile(std::string_view text, std::string& path) = 0;
    // The shell that runs script files, when it exists and may be executed;
    // otherwise the last error holds the reason.
    virtual bool FindInterpreter(std::string& interpreter) = 0;
    virtual bool Remove(const std::string& path) = 0;
};

// The installed implementation: the Linux one unless a test installed
// another.
TempFiles& TemporaryFiles();
// Installs `files` (not owned); nullptr restores the Linux one.
void InstallTempFiles(TempFiles* files);

}  // namespace tarn::platform
