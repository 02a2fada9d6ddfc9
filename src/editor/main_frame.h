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
    ScriptProblems& Problems() { return *mProblems; }
    ProblemsDock* ProblemsList() const { return mProblemsDock; }

    // Opens `path` and remembers it in the recent-file list.
    bool OpenFile(const QString& path);
    static constexpr int kRecentFileCount = 4;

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
    void UpdateUndoActions();
    void UpdateInsertMode(int mode);
    void UpdateRecentFiles();
    void RememberRecentFile(const QString& path);
    void Open();
    void ShowAbout();
    void ShowHelp();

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
};

}  // namespace tarn::editor
