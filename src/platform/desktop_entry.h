// Shell shortcuts as freedesktop Desktop Entry files.
#pragma once

#include <string>
#include <vector>

namespace tarn::platform {

struct DesktopEntry {
    std::string name;
    std::string comment;
    std::vector<std::string> command;  // the program and its arguments
    std::string icon;                  // a name of the icon theme
};

// The file's text; every argument of Exec is quoted by the Desktop Entry
// rules, so paths with blanks, quotes or '%' survive.
std::string DesktopEntryText(const DesktopEntry& entry);

// Replaces `path` with the entry, mode 0755 so that desktops trust it.
// Returns the error text, or empty.
std::string WriteDesktopEntry(const std::string& path, const DesktopEntry& entry);

}  // namespace tarn::platform
