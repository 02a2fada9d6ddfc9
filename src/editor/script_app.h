// CScriptApp: start-up, the command line and the run switch.
#pragma once

#include <QString>
#include <QStringList>

namespace tarn::editor {

struct CommandLine {
    bool run = false;  // -r, /r, -R or /R
    QString path;      // the first argument that is not a switch
    bool help = false;
    bool version = false;
    QString error;  // what the command line got wrong
};

// The arguments, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);
// What --help prints. Needs a QCoreApplication.
QString UsageText();
// Whether a window can be shown: a display named by DISPLAY or
// WAYLAND_DISPLAY, or a Qt platform named by QT_QPA_PLATFORM or
// -platform among `arguments`.
bool HasDisplay(const QStringList& arguments);

// What the whole application shares, once QApplication exists: its names
// (which place its settings), its icon for every window, the desktop entry
// a task bar groups its windows by, and the keyboard rules of its windows.
void SetUpApplication();

class CMainFrame;

// From here on the end of the session asks about unsaved changes as
// closing does, and SIGINT, SIGTERM and SIGHUP, which the signal handler
// only passes to the event loop, keep them before they end the program.
void GuardUnsavedChanges(CMainFrame& frame);

class CScriptApp {
  public:
    // Runs the program after QApplication exists; returns its exit code:
    // 0, or 1 when a script named on the command line cannot be opened.
    static int Run(const CommandLine& commandLine);
};

}  // namespace tarn::editor
