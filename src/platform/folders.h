// The folders behind the built-in values of text expansion.
#pragma once

#include <string>

namespace tarn::platform {

// The process's current folder; empty if it cannot be read.
std::string CurrentFolder();
// $TMPDIR when set and not empty, else /tmp; always ends with '/'.
std::string TempFolder();
// Stands for the Windows system folder.
std::string SystemFolder();
// Stands for the Windows folder.
std::string WindowsFolder();

}  // namespace tarn::platform
