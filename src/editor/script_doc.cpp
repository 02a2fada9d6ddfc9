#include "editor/script_doc.h"

#include <QFileInfo>

#include "commands/command_factory.h"
#include "editor/breakpoint_profile.h"
#include "editor/dialogs/box_message_sink.h"
#include "editor/gui_run_host.h"
#include "editor/message_boxes.h"
#include "editor/schedule_dlg.h"
#include "editor/shortcut_dlg.h"
#include "editor/text_codec.h"
#include "runtime/script_io.h"

namespace tarn::editor {

namespace {

// Shown by the Save As dialog; SaveAs adds the suffix itself.
const QString kFilter = QStringLiteral("Tarn Scripts (*.trn)");

std::unique_ptr<CScript> NewScript() {
    auto script = std::make_unique<CScript>();
    script->SetTitle("Script");
    return script;
}

}  // namespace

CScriptDoc::CScriptDoc(QWidget* window) : mWindow(window), mScript(NewScript()) {
    // An OK that changed nothing marks the document without a step, so
    // only the way back to the saved state clears the mark.
    connect(&mUndo, &QUndoStack::cleanChanged, this, [this](bool clean) {
        SetModified(!clean);
        // Marks set while the tree was not the file's count once it is
        // again. Otherwise the profile already holds them: walking a big
        // tree after every undo back to the file would cost a frame.
        if (clean && mBreakpointsToRemember) RememberBreakpoints();
    });
}

CScriptDoc::~CScriptDoc() {
    // The stack's last signals would reach windows that are going.
    mUndo.disconnect();
}

QString CScriptDoc::Title() const {
    return mPath.isEmpty() ? QStringLiteral("Script") : QFileInfo(mPath).fileName();
}

// Silent when nothing changes, so listeners see only real transitions; Replace signals on its own
// for that reason.
void CScriptDoc::SetModified(bool modified) {
    if (mModified == modified) return;
    mModified = modified;
    emit ModifiedChanged(modified);
}

void CScriptDoc::SetInsertMode(int mode) {
    mInsertMode = mode;
    emit InsertModeChanged(mode);
}

QString CScriptDoc::InsertModeText(int mode) {
    switch (mode) {
        case INSERT_BEFORE:
            return QStringLiteral("INS BEFORE");
        case INSERT_INTO:
            return QStringLiteral("INS INTO");
        default:
            return QStringLiteral("INS AFTER");
    }
}

void CScriptDoc::Replace(std::unique_ptr<CScript> script, const QString& path) {
    // The tree going is no file's any more, whatever clearing the steps says.
    mPath.clear();
    mUndo.clear();
    mBreakpointsToRemember = false;
    mScript = std::move(script);
    mPath = path;
    mModified = false;
    emit ScriptReplaced();
    emit ModifiedChanged(false);
    emit TitleChanged();
}

bool CScriptDoc::SaveModified() {
    if (!mModified) return true;
    const auto answer =
        MessageBoxes::Show(mWindow, MessageIcon::Warning, tr("Save changes to %1?").arg(Title()),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    // No goes on without saving; Yes goes on only when Save succeeds, so a cancelled Save As also
    // stops the caller.
    return answer != QMessageBox::Yes || Save();
}

bool CScriptDoc::NewDocument() {
    if (!SaveModified()) return false;
    Replace(NewScript(), {});
    return true;
}

bool CScriptDoc::OpenDocument(const QString& path) {
    // Asked before the file is read: if the open script is saved to this same path, the load sees
    // the new contents.
    if (!SaveModified()) return false;
    BoxMessageSink sink(mWindow);
    OpenResult opened = OpenScriptFile(path.toStdString(), CreateCommand, sink);
    if (opened.script == nullptr) {
        MessageBoxes::Show(mWindow, MessageIcon::Stop,
                           tr("Could not open the script \"%1\":\n%2")
                               .arg(path, QString::fromStdString(opened.error)));
        // The file was read but held no usable script, so the old document gives way to an empty
        // one. The result is still false.
        if (opened.couldRead) Replace(NewScript(), {});
        return false;
    }
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    mFileStamp = FileStamp(absolutePath);
    // The breakpoints are put into the new tree before Replace announces it, so views that refill
    // find them set.
    RestoreBreakpoints(absolutePath, mFileStamp, opened.script->Root());
    Replace(std::move(opened.script), absolutePath);
    return true;
}

void CScriptDoc::ToggleBreakpoint(CBaseCmd& command) {
    command.mBreakpoint = !command.mBreakpoint;
    mBreakpointsToRemember = true;
    RememberBreakpoints();
    emit BreakpointToggled(&command);
}

void CScriptDoc::RememberBreakpoints() {
    if (!mPath.isEmpty() && mUndo.isClean()) {
        editor::RememberBreakpoints(mPath, mFileStamp, mScript->Root());
        mBreakpointsToRemember = false;
    }
}

bool CScriptDoc::OpenKept(const QString& kept, const QString& original) {
    if (!SaveModified()) return false;
    BoxMessageSink sink(mWindow);
    OpenResult opened = OpenScriptFile(kept.toStdString(), CreateCommand, sink);
    if (opened.script == nullptr) {
        MessageBoxes::Show(mWindow, MessageIcon::Stop,
                           tr("Could not open the unsaved changes \"%1\":\n%2")
                               .arg(kept, QString::fromStdString(opened.error)));
        return false;
    }
    // The stamp still belongs to the earlier file. The stack, unclean from here on, keeps it from
    // being used until SaveTo renews it.
    Replace(std::move(opened.script), original);
    mScript->SetTitle(Title().toStdString());
    // No undo leads back to what the file holds.
    mUndo.resetClean();
    return true;
}

bool CScriptDoc::Save() { return mPath.isEmpty() ? SaveAs() : SaveTo(mPath); }

bool CScriptDoc::SaveAs() {
    QString path = FileDialogs::SaveFileName(mWindow, tr("Save As"),
                                             mPath.isEmpty() ? Title() : mPath, kFilter);
    if (path.isEmpty()) return false;
    // "backup" becomes "backup.trn", while "backup.old" stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".trn");
    return SaveTo(path);
}

bool CScriptDoc::SaveTo(const QString& path) {
    const std::string error = SaveScriptFile(*mScript, path.toStdString());
    if (!error.empty()) {
        MessageBoxes::Show(mWindow, MessageIcon::Stop,
                           tr("Could not save the script:\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    mPath = QFileInfo(path).absoluteFilePath();
    mFileStamp = FileStamp(mPath);
    mScript->SetTitle(Title().toStdString());
    // The new stamp goes to the profile: through cleanChanged when the stack
    // becomes clean, here when it already was (no signal then).
    mBreakpointsToRemember = true;
    const bool wasClean = mUndo.isClean();
    mUndo.setClean();
    if (wasClean) RememberBreakpoints();
    SetModified(false);
    emit TitleChanged();
    return true;
}

RunStatus CScriptDoc::RunScript(bool debug, bool dryRun) {
    // The wait cursor over the main window only, so the boxes a run shows
    // keep the normal one.
    if (mWindow != nullptr) mWindow->setCursor(Qt::WaitCursor);
    GuiRunHost host(mWindow, [this](CBaseCmd& command, std::string before) {
        // The step is the view's, which also shows the new label.
        emit CommandEdited(&command, before);
        SetModified(true);
    });
    host.SetScript(mScript.get());
    host.SetDryRun(dryRun);
    host.SetDebuggerHandlers([this](CBaseCmd& command) { emit DebuggerPaused(&command); },
                             [this](CBaseCmd& command) { ToggleBreakpoint(command); });
    mRunHost = &host;
    emit RunningChanged(true);
    mScript->SetDryRun(dryRun);
    const RunStatus status = mScript->RunScript(host, debug);
    mScript->SetDryRun(false);
    mRunHost = nullptr;
    emit RunningChanged(false);
    if (mWindow != nullptr) mWindow->unsetCursor();
    if (dryRun) host.ShowWouldList();
    return status;
}

QWidget* CScriptDoc::DialogParent() const {
    return mRunHost != nullptr ? mRunHost->DialogParent() : mWindow;
}

void CScriptDoc::RaiseRunWindow() const {
    if (mRunHost != nullptr) mRunHost->RaiseWindow();
}

void CScriptDoc::AutoShortcut() {
    // A shortcut refers to the file, so unsaved changes would not be part of what it starts.
    if (mModified || mPath.isEmpty()) {
        MessageBoxes::Show(mWindow, MessageIcon::None,
                           tr("Please save the script before you create a shortcut to it"));
        return;
    }
    CShortcutDlg::CreateFor(mPath, mWindow);
}

void CScriptDoc::Schedule() {
    // The timer later runs the file on disk, not the tree in memory, so the two have to match now.
    if (mModified || mPath.isEmpty()) {
        MessageBoxes::Show(mWindow, MessageIcon::None,
                           tr("Please save the script before you schedule it"));
        return;
    }
    ScheduleDlg::CreateFor(mPath, mWindow);
}

}  // namespace tarn::editor
