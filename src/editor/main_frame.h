// CMainFrame: the main window with its menus, toolbars and status bar
// around the one view of the one document.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace tarn::editor {

class CScriptDoc;
class CScriptView;
class CommandDialogs;
class FindDlg;
class MatchList;
class RecoveryKeeper;
class ProblemsDock;
class ScriptProblems;

// Command ids of the menus and toolbars.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FIRST = 57616,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_FIND = 57636,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_FIND_PREVIOUS = 32860,
    ID_APP_ABOUT = 57664,
    ID_HELP_TOPICS = 57667,
    ID_VIEW_STATUS_BAR = 59393,
    ID_INSERT_AFTER = 32771,
    ID_INSERT_BEFORE = 32772,
    ID_INSERT_INTO = 32773,
    ID_RUN = 32777,
    ID_PROPERTIES = 32778,
    ID_DELETE = 32779,
    ID_DEBUG = 32808,
    ID_AUTO_SHORTCUT = 32812,
    ID_SCHEDULE = 32813,
    ID_DRY_RUN = 32830,
    ID_TOGGLE_BREAKPOINT = 32831,
    ID_MOVE_UP = 32850,
    ID_MOVE_DOWN = 32851,
    ID_MOVE_OUT = 32852,
    ID_MOVE_IN = 32853,
    ID_VIEW_COLLAPSE_ALL = 32870,
    ID_VIEW_EXPAND_ALL = 32871,
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    CMainFrame();
    ~CMainFrame() override;

    CScriptDoc& Doc() { return *mDoc; }
    CScriptView& View() { return *mView; }
    QAction* Action(int id) const { return mActions.value(id); }
    QToolBar* StandardBar() const { return mStandardBar; }
    QToolBar* CommandsBar() const { return mCommandsBar; }
    QToolBar* SysAdminBar() const { return mSysAdminBar; }
    QLabel* InsertModePane() const { return mInsertModePane; }
    QMenu* ItemContextMenu() const { return mItemMenu; }
    QMenu* ElsewhereContextMenu() const { return mElsewhereMenu; }
    // Edit, Find...: null until first shown.
    FindDlg* FindDialog() const { return mFindDlg; }
    ScriptProblems& Problems() { return *mProblems; }
    ProblemsDock* ProblemsList() const { return mProblemsDock; }

    // Opens `path` and remembers it in the recent-file list.
    bool OpenFile(const QString& path);
    static constexpr int kRecentFileCount = 4;

    RecoveryKeeper& Recovery() { return *mRecovery; }
    // Offers, one after the other, to open the changes that editors no
    // longer running left unsaved.
    void OfferKeptChanges();
    // The session ends: asks about a modified script as closing does when
    // `mayAsk`, else keeps its changes. False when the user cancels.
    bool AgreeToEndSession(bool mayAsk);
    // A signal ends the program: the changes are kept first.
    [[noreturn]] void EndBySignal(int signal);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QAction* MakeAction(int id, const QString& text, const char* icon, const QString& prompt,
                        const QString& toolTip);
    void MakeActions();
    void MakeMenus();
    void MakeToolBars();
    void MakeStatusBar();
    void UpdateTitle();
    void UpdateEditActions();
    // The Move actions alone: edits and runs change where a command can
    // move, not what the clipboard holds.
    void UpdateMoveActions();
    void UpdateUndoActions();
    void UpdateRunActions();
    void UpdateInsertMode(int mode);
    void UpdateRecentFiles();
    void RememberRecentFile(const QString& path);
    void Open();
    void ShowAbout();
    void ShowHelp();
    void ShowFind();
    // Selects the next (or previous) command that holds the Find text.
    void FindAgain(bool forward);

    std::unique_ptr<CScriptDoc> mDoc;
    CScriptView* mView;
    std::unique_ptr<CommandDialogs> mDialogs;
    std::unique_ptr<ScriptProblems> mProblems;
    ProblemsDock* mProblemsDock;
    QHash<int, QAction*> mActions;
    QList<QAction*> mRecentFileActions;
    QAction* mRecentSeparator = nullptr;
    QToolBar* mStandardBar = nullptr;
    QToolBar* mCommandsBar = nullptr;
    QToolBar* mSysAdminBar = nullptr;
    QLabel* mInsertModePane = nullptr;
    QMenu* mItemMenu = nullptr;
    QMenu* mElsewhereMenu = nullptr;
    FindDlg* mFindDlg = nullptr;
    // The matches of the last Find; dropped whenever the tree changes.
    std::unique_ptr<MatchList> mMatches;
    RecoveryKeeper* mRecovery = nullptr;
};

}  // namespace tarn::editor
