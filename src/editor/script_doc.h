// CScriptDoc: the editor's one document: the script, its file, the
// modified mark and the insert mode.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <string>

#include "runtime/script.h"

class QWidget;

namespace tarn::editor {

class GuiRunHost;

enum InsertMode { INSERT_AFTER = 0, INSERT_BEFORE = 1, INSERT_INTO = 2 };

class CScriptDoc : public QObject {
    Q_OBJECT
  public:
    // `window` owns the message boxes and is disabled during runs.
    explicit CScriptDoc(QWidget* window);
    ~CScriptDoc() override;

    CScript& Script() { return *mScript; }
    const QString& Path() const { return mPath; }
    // The name the window shows: the file's name, "Script" for a new one.
    QString Title() const;
    bool IsModified() const { return mModified; }
    void SetModified(bool modified);
    // Every change to the tree goes through it; its clean state is the
    // saved one.
    QUndoStack& UndoStack() { return mUndo; }

    int InsertMode() const { return mInsertMode; }
    void SetInsertMode(int mode);
    static QString InsertModeText(int mode);

    // Asks whether to save a modified script; false when the user cancels
    // or the save fails.
    bool SaveModified();
    // File New: a fresh, empty script (after SaveModified).
    bool NewDocument();
    // Opens `path` (after SaveModified). On a file that could not be read
    // the script stays; on a damaged one it is replaced by a new one.
    bool OpenDocument(const QString& path);
    // Opens the kept changes in `kept` (after SaveModified): a modified
    // script that saves to `original`, or asks for a name when that is
    // empty.
    bool OpenKept(const QString& kept, const QString& original);
    // Save (Save As when the script has no file yet) and Save As.
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path);

    // Run, Debug and Dry Run: the wait cursor, RunScript through the
    // windows. A dry run ends with the list of what it would have done.
    RunStatus RunScript(bool debug, bool dryRun = false);
    bool IsRunning() const { return mRunHost != nullptr; }
    // The window dialogs belong to: the run's own while there is one.
    QWidget* DialogParent() const;
    // Brings what the run shows to the front; nothing without a run.
    void RaiseRunWindow() const;
    // Edit, Toggle Breakpoint. A file's breakpoints are remembered while
    // the tree is the file's (breakpoint_profile.h).
    void ToggleBreakpoint(CBaseCmd& command);
    // File, Auto Shortcut...
    void AutoShortcut();
    // File, Schedule...
    void Schedule();

  signals:
    // The script was replaced: views must refill themselves.
    void ScriptReplaced();
    void ModifiedChanged(bool modified);
    void InsertModeChanged(int mode);
    void TitleChanged();
    // The debugger's Edit changed `command`, which had the pairs `before`:
    // the views relabel it and take an undo step when it really changed.
    void CommandEdited(CBaseCmd* command, const std::string& before);
    void RunningChanged(bool running);
    // The breakpoint of `command` was set or cleared.
    void BreakpointToggled(CBaseCmd* command);
    // A debug run stopped before `command`.
    void DebuggerPaused(CBaseCmd* command);

  private:
    void Replace(std::unique_ptr<CScript> script, const QString& path);
    // Remembers the breakpoints when the tree is that of the file.
    void RememberBreakpoints();

    QWidget* mWindow;
    std::unique_ptr<CScript> mScript;
    QString mPath;
    QString mFileStamp;  // of the file at mPath when it was read or written
    bool mModified = false;
    // A breakpoint was set or cleared since the profile last had them.
    bool mBreakpointsToRemember = false;
    QUndoStack mUndo;
    int mInsertMode = INSERT_AFTER;
    GuiRunHost* mRunHost = nullptr;  // during a run only
};

}  // namespace tarn::editor
