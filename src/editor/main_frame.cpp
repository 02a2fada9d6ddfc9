/*
 * Builds the editor's main window around one document and its tree view, and turns menu, toolbar
 * and keyboard input into calls on those two. Actions are kept by id in mActions: MakeActions
 * fills it from the frame's table and the command types, and the menus, toolbars and context menus
 * then pick from it, so the Make steps must run in that order. Signals from the document, its undo
 * stack, the selection and the clipboard drive the Update methods, which set titles, texts and
 * enabled states. Closing, the end of a session and a signal all pass through the recovery keeper,
 * which holds unsaved changes until they are saved or given up.
 */
#include "editor/main_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/command_dialogs.h"
#include "editor/command_search.h"
#include "editor/find_dlg.h"
#include "editor/icons.h"
#include "editor/message_boxes.h"
#include "editor/new_command_lists.h"
#include "editor/problems_dock.h"
#include "editor/recovery_keeper.h"
#include "editor/script_doc.h"
#include "editor/script_problems.h"
#include "editor/script_view.h"
#include "model/base_cmd.h"
#include "model/command_editor.h"
#include "platform/termination.h"

namespace tarn::editor {

namespace {

// Qt floats a toolbar in a window without a frame; this one gets a caption
// with its title, and a close box that hides it as View does. Left alone
// while it is dragged (the window manager is bypassed then) and docked.
class FloatingCaption : public QObject {
  public:
    using QObject::QObject;

    // The filter may be installed on toolbars only, since the cast below does not check the type.
    // MakeToolBars does so.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* bar = static_cast<QToolBar*>(watched);
            // Tested here so that showing a docked bar queues nothing.
            if (NeedsCaption(*bar)) {
                // Not while Qt is still showing it.
                QTimer::singleShot(0, bar, [bar] {
                    // Tested again because the bar can be docked, hidden or dragged between the
                    // Show event and this call.
                    if (!NeedsCaption(*bar)) return;
                    // Leaving out FramelessWindowHint gives the bar its caption, and is also what
                    // makes NeedsCaption false from here on.
                    bar->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
                    // setWindowFlags hides a widget, so it has to be shown again. That sends
                    // another Show event, which ends at NeedsCaption because the frameless flag is
                    // gone, so there is no loop.
                    bar->show();
                });
            }
        }
        // Never consumes the event: the toolbar still has to handle its own Show.
        return false;
    }

  private:
    // A docked bar is no window of its own, so isWindow() rules it out. A frameless window that
    // does not bypass the window manager is one that was dropped and floats.
    static bool NeedsCaption(const QToolBar& bar) {
        const Qt::WindowFlags flags = bar.windowFlags();
        // The bypass flag marks a drag in progress. Changing the window flags then would hide the
        // bar under the pointer.
        return bar.isWindow() && bar.isVisible() && flags.testFlag(Qt::FramelessWindowHint) &&
               !flags.testFlag(Qt::X11BypassWindowManagerHint);
    }
};

// Shown at start and again each time a status tip ends, see event().
const QString kIdleMessage = QStringLiteral("For Help, press F1");
const QString kFilter = QStringLiteral("Tarn Scripts (*.trn)");

// The menu items and buttons of the frame's own commands (the New commands
// come from the table of command types).
struct FrameCommand {
    // Key of the action in mActions; the menus, toolbars and connections find the action by it.
    int id;
    // Menu text, with & before the mnemonic letter. It goes through tr(), as do the prompt and the
    // tooltip.
    const char* text;
    // A picture name for NamedIcon, without folder or suffix; null for a command without a
    // picture.
    const char* icon;
    // Shown in the status bar while the pointer is on the item.
    const char* prompt;
    const char* toolTip;
};

// The order of the rows has no effect, since menus and toolbars list ids themselves. A new row
// gets an action but does nothing until MakeActions connects it and a menu or toolbar names it.
constexpr FrameCommand kFrameCommands[] = {
    {ID_FILE_NEW, "&New", "file-new", "Create a new document", "New"},
    {ID_FILE_OPEN, "&Open...", "file-open", "Open an existing document", "Open"},
    {ID_FILE_SAVE, "&Save", "file-save", "Save the active document", "Save"},
    {ID_FILE_SAVE_AS, "Save &As...", nullptr, "Save the active document with a new name",
     "Save As"},
    {ID_RUN, "&Run", "script-run", "Run the script", "Run script"},
    {ID_DRY_RUN, "Dr&y Run", "script-dry-run", "Run the script without changing anything",
     "Dry run script"},
    {ID_DEBUG, "&Debug", "script-debug", "Debug the script", "Debug script"},
    {ID_AUTO_SHORTCUT, "Auto Shortcut...", nullptr, "Create an autorunning shortcut",
     "Auto shortcut"},
    {ID_SCHEDULE, "Schedule...", nullptr, "Run the script on a schedule with a systemd timer",
     "Schedule"},
    {ID_APP_EXIT, "E&xit", nullptr, "Quit the application; prompts to save documents", "Exit"},
    {ID_EDIT_UNDO, "&Undo", "edit-undo", "Undo the last action", "Undo"},
    {ID_EDIT_REDO, "&Redo", "edit-redo", "Redo the previously undone action", "Redo"},
    {ID_EDIT_CUT, "Cu&t", nullptr, "Cut the selection and put it on the Clipboard", "Cut"},
    {ID_EDIT_COPY, "&Copy", nullptr, "Copy the selection and put it on the Clipboard", "Copy"},
    {ID_EDIT_PASTE, "&Paste", nullptr, "Insert Clipboard contents", "Paste"},
    {ID_EDIT_FIND, "&Find...", nullptr, "Find a text in the commands' labels and properties",
     "Find"},
    {ID_EDIT_REPEAT, "Find &Next", nullptr, "Find the next command that holds the text",
     "Find Next"},
    {ID_EDIT_FIND_PREVIOUS, "Find Pre&vious", nullptr,
     "Find the previous command that holds the text", "Find Previous"},
    {ID_PROPERTIES, "Co&mmand Properties...", "command-properties",
     "Edit properties of selected command", "Edit command properties"},
    {ID_DELETE, "&Delete Command", "command-delete", "Delete the selected command",
     "Delete Command"},
    {ID_MOVE_UP, "Move &Up", nullptr, "Move the selected command above the previous one",
     "Move Up"},
    {ID_MOVE_DOWN, "Move &Down", nullptr, "Move the selected command below the next one",
     "Move Down"},
    {ID_MOVE_OUT, "Move &Out", nullptr, "Move the selected command out of its container",
     "Move Out"},
    {ID_MOVE_IN, "Move &In", nullptr, "Move the selected command into the container above it",
     "Move In"},
    {ID_TOGGLE_BREAKPOINT, "Toggle &Breakpoint", nullptr,
     "Set or clear the breakpoint of the selected command", "Toggle breakpoint"},
    {ID_VIEW_COLLAPSE_ALL, "C&ollapse All", nullptr, "Fold every container of the script",
     "Collapse All"},
    {ID_VIEW_EXPAND_ALL, "E&xpand All", nullptr, "Open every container of the script",
     "Expand All"},
    {ID_INSERT_AFTER, "&After", "insert-after", "Set Insert mode to Isnert After", "Insert after"},
    {ID_INSERT_BEFORE, "&Before", "insert-before", "Set Insert mode to Insert Before",
     "Insert before"},
    {ID_INSERT_INTO, "&Into", "insert-into", "Set Insert mode to Insert Into", "Insert into"},
    {ID_HELP_TOPICS, "&Help Topics", nullptr, "List Help topics", "Help Topics"},
    {ID_APP_ABOUT, "&About Tarn...", "help-about",
     "Display program information, version number and copyright", "About"},
};

// The actions are found by id: two rows with one id would lose one of them.
constexpr bool FrameCommandIdsAreDistinct() {
    // Counts for each row how many rows carry its id. A row matches itself, so a distinct id gives
    // 1, while an id used twice gives 2 and fails.
    for (const FrameCommand& a : kFrameCommands) {
        int rows = 0;
        for (const FrameCommand& b : kFrameCommands) rows += a.id == b.id;
        if (rows != 1) return false;
    }
    return true;
}
// Covers this table only. The ids of the New commands, the status bar toggle and the recent files
// go into the same mActions and must differ from these as well.
static_assert(FrameCommandIdsAreDistinct(), "two frame commands share an id");

// Ties a move action to its direction. MakeActions reads the table for shortcuts and connections
// and UpdateMoveActions for the enabled states, so a new direction needs a row here besides its
// frame command.
struct MoveCommand {
    int id;
    MoveDirection direction;
    Qt::Key key;  // with Alt
};
constexpr MoveCommand kMoveCommands[] = {{ID_MOVE_UP, MoveDirection::Up, Qt::Key_Up},
                                         {ID_MOVE_DOWN, MoveDirection::Down, Qt::Key_Down},
                                         {ID_MOVE_OUT, MoveDirection::Out, Qt::Key_Left},
                                         {ID_MOVE_IN, MoveDirection::In, Qt::Key_Right}};

// Toolbar contents; 0 is a separator.
constexpr int kStandardButtons[] = {ID_FILE_NEW,
                                    ID_FILE_OPEN,
                                    ID_FILE_SAVE,
                                    0,
                                    ID_EDIT_UNDO,
                                    ID_EDIT_REDO,
                                    0,
                                    ID_INSERT_AFTER,
                                    ID_INSERT_BEFORE,
                                    ID_INSERT_INTO,
                                    ID_PROPERTIES,
                                    ID_DELETE,
                                    0,
                                    ID_RUN,
                                    ID_DRY_RUN,
                                    ID_DEBUG,
                                    0,
                                    ID_APP_ABOUT};
// The context menus name the main menu's commands in words of their own,
// without shortcuts; id 0 is a separator.
struct ContextItem {
    // Must be in mActions by the time MakeMenus runs, unless it is 0.
    int id;
    const char* text;
};
// The first of the two menus handed to the view's SetContextMenus.
constexpr ContextItem kItemPopup[] = {{ID_EDIT_CUT, "Cu&t"},
                                      {ID_EDIT_COPY, "&Copy"},
                                      {ID_EDIT_PASTE, "&Paste"},
                                      {0, nullptr},
                                      {ID_PROPERTIES, "P&roperties..."},
                                      {ID_DELETE, "&Delete"},
                                      {0, nullptr},
                                      {ID_TOGGLE_BREAKPOINT, "Toggle &Breakpoint"}};
// The second menu handed to the view. MakeMenus adds a New Command submenu below these rows.
constexpr ContextItem kElsewherePopup[] = {{ID_FILE_SAVE, "&Save"},
                                           {0, nullptr},
                                           {ID_RUN, "&Run"},
                                           {0, nullptr},
                                           {ID_INSERT_AFTER, "Insert &After"},
                                           {ID_INSERT_BEFORE, "Insert &Before"},
                                           {ID_INSERT_INTO, "Insert &Into"}};

// A menu item of its own text for `source`: it shows the source's enabled
// and checked states and triggers it.
QAction* ContextAction(QAction* source, const QString& text, QObject* parent) {
    // The item belongs to `parent`, not to the menu it is added to.
    auto* item = new QAction(text, parent);
    // Copied once, unlike the states below. The source must therefore be checkable before this
    // runs, which holds because MakeActions sets up the insert modes before MakeMenus builds the
    // context menus.
    item->setCheckable(source->isCheckable());
    item->setStatusTip(source->statusTip());
    const auto follow = [item, source] {
        item->setEnabled(source->isEnabled());
        item->setChecked(source->isChecked());
    };
    // Takes over the present state at once; the signal below reports later changes only.
    follow();
    // With `item` as the context, the connection ends when the item is destroyed.
    QObject::connect(source, &QAction::changed, item, follow);
    // Choosing a checked mode leaves the source as it was, yet the item
    // toggled itself.
    QObject::connect(item, &QAction::triggered, source, [source, follow] {
        // Say Insert After is on and the user picks it again here. The item unchecks itself, the
        // source stays checked in its exclusive group, and follow() then checks the item again.
        source->trigger();
        follow();
    });
    return item;
}

}  // namespace

// Builds the parts first, connects them, and then calls the Update methods once by hand, since the
// signals report changes but not the state at the start.
CMainFrame::CMainFrame()
    : mDoc(std::make_unique<CScriptDoc>(this)),
      mView(new CScriptView(*mDoc, this)),
      mProblems(std::make_unique<ScriptProblems>(*mDoc)),
      mProblemsDock(new ProblemsDock(*mProblems, *mView, this)) {
    setCentralWidget(mView);
    // Problems and view come into being separately, so the view is told of them here.
    mView->ShowProblems(*mProblems);
    addDockWidget(Qt::BottomDockWidgetArea, mProblemsDock);
    mProblemsDock->hide();
    setWindowIcon(NamedIcon("tarn"));
    mDialogs = std::make_unique<CommandDialogs>(*mDoc);
    mRecovery = new RecoveryKeeper(*mDoc, this);
    // Installs a plain pointer to an object this frame owns; the destructor has to take it back.
    CommandEditor::Install(mDialogs.get());
    // The order is fixed: menus look up the actions made here, MakeMenus creates the toolbars that
    // MakeToolBars fills, and MakeStatusBar creates the pane that UpdateInsertMode writes to.
    MakeActions();
    MakeMenus();
    MakeToolBars();
    MakeStatusBar();

    connect(mDoc.get(), &CScriptDoc::TitleChanged, this, &CMainFrame::UpdateTitle);
    connect(mDoc.get(), &CScriptDoc::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(mDoc.get(), &CScriptDoc::InsertModeChanged, this, &CMainFrame::UpdateInsertMode);
    // The matches were collected from the tree as it was. Any undo step taken, undone or redone,
    // or another script, makes them stale, so FindAgain has to collect them anew.
    const auto forgetMatches = [this] { mMatches.reset(); };
    connect(&mDoc->UndoStack(), &QUndoStack::indexChanged, this, forgetMatches);
    connect(mDoc.get(), &CScriptDoc::ScriptReplaced, this, forgetMatches);
    connect(mView, &QTreeWidget::itemSelectionChanged, this, &CMainFrame::UpdateEditActions);
    // Whether Paste is possible can change without any action in this window, as when another
    // program fills the clipboard.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &CMainFrame::UpdateEditActions);
    UpdateTitle();
    UpdateEditActions();
    UpdateUndoActions();
    UpdateInsertMode(mDoc->InsertMode());
    UpdateRecentFiles();

    QSettings settings;
    // With nothing stored the byte array is empty, and restoring from it changes nothing.
    restoreGeometry(settings.value(QStringLiteral("General/Geometry")).toByteArray());
    // Must come after the toolbars and the dock were added, because the state is matched to them
    // by object name. It also overrides the hide() calls made while building.
    restoreState(settings.value(QStringLiteral("General/State")).toByteArray());
    // The main window's state holds the toolbars and the Problems dock only.
    mActions[ID_VIEW_STATUS_BAR]->setChecked(
        settings.value(QStringLiteral("General/StatusBar"), true).toBool());
    // First start: there is no stored geometry, so the window gets a default size.
    if (!settings.contains(QStringLiteral("General/Geometry"))) resize(560, 480);
}

CMainFrame::~CMainFrame() {
    // mDialogs dies with this frame, so the installed pointer is cleared before anything is torn
    // down.
    CommandEditor::Install(nullptr);
    // The dock and the view read the problems and the document as long as
    // they live; as children they would outlive them.
    delete mProblemsDock;
    // After the dock, which holds a reference to the view.
    delete mView;
}

// Makes an action owned by the frame and files it under `id`. Everything that looks an id up in
// mActions relies on this having run for it. `icon` may be null.
QAction* CMainFrame::MakeAction(int id, const QString& text, const char* icon,
                                const QString& prompt, const QString& toolTip) {
    auto* action = new QAction(text, this);
    if (icon != nullptr) action->setIcon(NamedIcon(icon));
    action->setStatusTip(prompt);
    action->setToolTip(toolTip);
    mActions.insert(id, action);
    return action;
}

void CMainFrame::MakeActions() {
    for (const FrameCommand& command : kFrameCommands) {
        MakeAction(command.id, tr(command.text), command.icon, tr(command.prompt),
                   tr(command.toolTip));
    }
    // Gives each insertable command type its action, so a new type in the table appears here
    // without a change to this code.
    for (const CommandType& type : CommandTypes()) {
        if (!type.Insertable()) continue;
        const NewCommand& command = type.newCommand;
        QAction* action = MakeAction(command.id, tr(command.menuText), type.icon,
                                     tr(command.prompt), tr(command.toolTip));
        // The lambda keeps a reference to the table's entry, so the table must outlive the action.
        // make() runs on each trigger, which gives every insertion a command of its own.
        connect(action, &QAction::triggered, this,
                [this, &type] { mView->InsertCommand(type.make(), true); });
    }

    using Keys = QList<QKeySequence>;
    mActions[ID_FILE_NEW]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mActions[ID_FILE_OPEN]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mActions[ID_FILE_SAVE]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The second key of each pair is an older or alternative binding for the same action; the menu
    // shows the first.
    mActions[ID_EDIT_UNDO]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    mActions[ID_EDIT_REDO]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mActions[ID_EDIT_CUT]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    mActions[ID_EDIT_COPY]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    mActions[ID_EDIT_PASTE]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // The first one is what the menu shows.
    mActions[ID_PROPERTIES]->setShortcuts(
        Keys{QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    mActions[ID_DELETE]->setShortcuts(
        Keys{QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Delete)});
    mActions[ID_HELP_TOPICS]->setShortcut(QKeySequence(Qt::Key_F1));
    mActions[ID_TOGGLE_BREAKPOINT]->setShortcut(QKeySequence(Qt::Key_F9));
    for (const MoveCommand& move : kMoveCommands) {
        mActions[move.id]->setShortcut(QKeySequence(Qt::ALT | move.key));
        // The direction is copied into the lambda, while the loop variable is just a reference to
        // the row.
        connect(mActions[move.id], &QAction::triggered, mView,
                [this, direction = move.direction] { mView->MoveSelected(direction); });
    }
    mActions[ID_EDIT_FIND]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mActions[ID_EDIT_REPEAT]->setShortcut(QKeySequence(Qt::Key_F3));
    mActions[ID_EDIT_FIND_PREVIOUS]->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));

    // A QActionGroup is exclusive by default: checking one mode unchecks the other two.
    auto* modes = new QActionGroup(this);
    for (int id : {ID_INSERT_AFTER, ID_INSERT_BEFORE, ID_INSERT_INTO}) {
        mActions[id]->setCheckable(true);
        modes->addAction(mActions[id]);
        // The mode is the id's distance from ID_INSERT_AFTER, so After gives 0. The three ids must
        // stay consecutive and in the order of the document's modes; UpdateInsertMode does the
        // reverse sum.
        connect(mActions[id], &QAction::triggered, this,
                [this, id] { mDoc->SetInsertMode(id - ID_INSERT_AFTER); });
    }

    connect(mActions[ID_FILE_NEW], &QAction::triggered, this, [this] { mDoc->NewDocument(); });
    connect(mActions[ID_FILE_OPEN], &QAction::triggered, this, &CMainFrame::Open);
    // A file enters the recent list only when the save reports success. The path is read after the
    // call, so it is the one the document has then.
    connect(mActions[ID_FILE_SAVE], &QAction::triggered, this, [this] {
        if (mDoc->Save()) RememberRecentFile(mDoc->Path());
    });
    connect(mActions[ID_FILE_SAVE_AS], &QAction::triggered, this, [this] {
        if (mDoc->SaveAs()) RememberRecentFile(mDoc->Path());
    });
    // The first argument asks for the debugger, the second for a dry run. Run passes false for the
    // first and leaves the second at its default.
    connect(mActions[ID_RUN], &QAction::triggered, this, [this] { mDoc->RunScript(false); });
    connect(mActions[ID_DEBUG], &QAction::triggered, this, [this] { mDoc->RunScript(true); });
    connect(mActions[ID_DRY_RUN], &QAction::triggered, this,
            [this] { mDoc->RunScript(false, true); });
    // Disables the three run actions for as long as a run lasts.
    connect(mDoc.get(), &CScriptDoc::RunningChanged, this, &CMainFrame::UpdateRunActions);
    connect(mActions[ID_AUTO_SHORTCUT], &QAction::triggered, this,
            [this] { mDoc->AutoShortcut(); });
    connect(mActions[ID_SCHEDULE], &QAction::triggered, this, [this] { mDoc->Schedule(); });
    connect(mActions[ID_APP_EXIT], &QAction::triggered, this, &QWidget::close);
    QUndoStack& steps = mDoc->UndoStack();
    connect(mActions[ID_EDIT_UNDO], &QAction::triggered, &steps, &QUndoStack::undo);
    connect(mActions[ID_EDIT_REDO], &QAction::triggered, &steps, &QUndoStack::redo);
    // Undo and Redo depend on the stack and on whether a script runs, so the stack's signals and
    // RunningChanged all lead to the same method.
    connect(&steps, &QUndoStack::indexChanged, this, &CMainFrame::UpdateUndoActions);
    // Where a command can move depends on the tree as well.
    connect(&steps, &QUndoStack::indexChanged, this, &CMainFrame::UpdateMoveActions);
    connect(mDoc.get(), &CScriptDoc::RunningChanged, this, &CMainFrame::UpdateMoveActions);
    connect(&steps, &QUndoStack::cleanChanged, this, &CMainFrame::UpdateUndoActions);
    connect(mDoc.get(), &CScriptDoc::RunningChanged, this, &CMainFrame::UpdateUndoActions);
    connect(mActions[ID_EDIT_CUT], &QAction::triggered, mView, &CScriptView::CutSelected);
    connect(mActions[ID_EDIT_COPY], &QAction::triggered, mView, &CScriptView::CopySelected);
    connect(mActions[ID_EDIT_PASTE], &QAction::triggered, mView, &CScriptView::Paste);
    connect(mActions[ID_PROPERTIES], &QAction::triggered, mView, &CScriptView::EditSelected);
    connect(mActions[ID_DELETE], &QAction::triggered, mView, &CScriptView::DeleteSelected);
    connect(mActions[ID_TOGGLE_BREAKPOINT], &QAction::triggered, mView,
            &CScriptView::ToggleBreakpoint);
    connect(mActions[ID_VIEW_COLLAPSE_ALL], &QAction::triggered, mView, &CScriptView::CollapseAll);
    connect(mActions[ID_VIEW_EXPAND_ALL], &QAction::triggered, mView, &CScriptView::ExpandAll);
    connect(mActions[ID_EDIT_FIND], &QAction::triggered, this, &CMainFrame::ShowFind);
    connect(mActions[ID_EDIT_REPEAT], &QAction::triggered, this, [this] { FindAgain(true); });
    connect(mActions[ID_EDIT_FIND_PREVIOUS], &QAction::triggered, this,
            [this] { FindAgain(false); });
    connect(mActions[ID_HELP_TOPICS], &QAction::triggered, this, &CMainFrame::ShowHelp);
    connect(mActions[ID_APP_ABOUT], &QAction::triggered, this, &CMainFrame::ShowAbout);

    // Makes a fixed number of hidden entries once. UpdateRecentFiles later fills and shows as many
    // as there are files, so the menu itself is never rebuilt.
    for (int i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(this);
        action->setVisible(false);
        // The path is read from the action when it is triggered, so the connection stays right
        // when the entry is given another file.
        connect(action, &QAction::triggered, this,
                [this, action] { OpenFile(action->data().toString()); });
        mRecentFileActions.append(action);
        // Takes the ids from ID_FILE_MRU_FIRST up to kRecentFileCount - 1 above it; no other
        // action may use them.
        mActions.insert(ID_FILE_MRU_FIRST + i, action);
    }
}

void CMainFrame::MakeMenus() {
    // Here 0 stands for a separator. addAll below has no such case, so its lists must hold ids of
    // actions only.
    auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(mActions[id]);
            }
        }
    };
    auto addAll = [this](QMenu* menu, const auto& ids) {
        for (int id : ids) menu->addAction(mActions[id]);
    };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_RUN, ID_DRY_RUN,
               ID_DEBUG, 0, ID_AUTO_SHORTCUT, ID_SCHEDULE});
    // Kept in a member so that UpdateRecentFiles can hide it when there are no recent files.
    mRecentSeparator = file->addSeparator();
    for (QAction* action : mRecentFileActions) file->addAction(action);
    add(file, {0, ID_APP_EXIT});

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    add(edit,
        {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_PROPERTIES,
         ID_DELETE, 0, ID_MOVE_UP, ID_MOVE_DOWN, ID_MOVE_OUT, ID_MOVE_IN, 0, ID_TOGGLE_BREAKPOINT});
    add(edit, {0, ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_FIND_PREVIOUS});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The bars are created here, ahead of MakeToolBars, because the View menu needs their toggle
    // actions.
    mStandardBar = new QToolBar(tr("Standard"), this);
    mCommandsBar = new QToolBar(tr("Tarn Commands"), this);
    mSysAdminBar = new QToolBar(tr("SysAdmin Commands"), this);
    struct BarToggle {
        QAction* action;
        const char* text;
        const char* prompt;
        const char* toolTip;
    };
    // These actions belong to the bars and the dock, which keep the check mark in step with what
    // is visible. They are not in mActions.
    const BarToggle toggles[] = {
        {mStandardBar->toggleViewAction(), "Standard &Toolbar", "Show or hide the toolbar",
         "Toggle ToolBar"},
        {mCommandsBar->toggleViewAction(), "&Commands Toolbar", "Show or hide the commands toolbar",
         "Toggle Commands ToolBar"},
        {mSysAdminBar->toggleViewAction(), "S&ysadmin Toolbar", "Show or hide the SysAdmin toolbar",
         "Toggle SysAdmin ToolBar"},
        {mProblemsDock->toggleViewAction(), "&Problems",
         "Show or hide the list of the script's problems", "Toggle Problems"}};
    for (const BarToggle& toggle : toggles) {
        QAction* action = toggle.action;
        // Replaces the default text, which is the bar's or dock's title. The title itself stays as
        // it is for a floating window's caption.
        action->setText(tr(toggle.text));
        action->setStatusTip(tr(toggle.prompt));
        action->setToolTip(tr(toggle.toolTip));
        view->addAction(action);
    }
    // Made here rather than from the table, since it is checkable and has a handler of its own.
    // The constructor relies on it when it restores the setting.
    QAction* statusToggle = MakeAction(ID_VIEW_STATUS_BAR, tr("&Status Bar"), nullptr,
                                       tr("Show or hide the status bar"), tr("Toggle StatusBar"));
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    // Connected to toggled, not triggered, so that the constructor's setChecked() hides or shows
    // the bar too.
    connect(statusToggle, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    view->addAction(statusToggle);
    add(view, {0, ID_VIEW_COLLAPSE_ALL, ID_VIEW_EXPAND_ALL});

    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    add(insert, {ID_INSERT_AFTER, ID_INSERT_BEFORE, ID_INSERT_INTO, 0});
    addAll(insert->addMenu(tr("&New Command")), NewCommandMenu(NewCommandGroup::Commands));
    addAll(insert->addMenu(tr("New &SysAdmin Command")), NewCommandMenu(NewCommandGroup::SysAdmin));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(help, {ID_HELP_TOPICS, 0, ID_APP_ABOUT});

    auto addContext = [this](QMenu* menu, const auto& items) {
        for (const ContextItem& item : items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else {
                // A separate action with its own words instead of the main menu's; see
                // ContextAction for how the two stay alike.
                menu->addAction(ContextAction(mActions[item.id], tr(item.text), this));
            }
        }
    };
    mItemMenu = new QMenu(this);
    addContext(mItemMenu, kItemPopup);
    mElsewhereMenu = new QMenu(this);
    addContext(mElsewhereMenu, kElsewherePopup);
    addAll(mElsewhereMenu->addMenu(tr("&New Command")), ContextNewCommandMenu());
    mView->SetContextMenus(mItemMenu, mElsewhereMenu);
}

void CMainFrame::MakeToolBars() {
    auto fill = [this](QToolBar* bar, const auto& ids) {
        for (int id : ids) {
            // kStandardButtons writes its separators as 0, so kSeparator must be 0 for this to
            // serve both kinds of list.
            if (id == kSeparator) {
                bar->addSeparator();
            } else {
                bar->addAction(mActions[id]);
            }
        }
    };
    const std::tuple<QToolBar*, const char*, Qt::ToolBarArea> bars[] = {
        {mStandardBar, "StandardToolBar", Qt::TopToolBarArea},
        {mCommandsBar, "CommandsToolBar", Qt::BottomToolBarArea},
        {mSysAdminBar, "SysAdminToolBar", Qt::TopToolBarArea}};
    for (const auto& [bar, name, area] : bars) {
        // saveState() and restoreState() know a bar by this name. Changing it loses the position
        // users have stored.
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(16, 16));
        // The filter is a child of its bar and so lives exactly as long as it is needed.
        bar->installEventFilter(new FloatingCaption(bar));
        addToolBar(area, bar);
    }
    fill(mStandardBar, kStandardButtons);
    fill(mCommandsBar, NewCommandButtons(NewCommandGroup::Commands));
    fill(mSysAdminBar, NewCommandButtons(NewCommandGroup::SysAdmin));
    // Only the default: the constructor restores the stored state afterwards, which may show the
    // bar again.
    mCommandsBar->hide();
}

void CMainFrame::MakeStatusBar() {
    mInsertModePane = new QLabel(this);
    mInsertModePane->setAlignment(Qt::AlignCenter);
    // Reserves room for this text plus 12 pixels, so the pane does not shrink when a shorter mode
    // text is set.
    mInsertModePane->setMinimumWidth(
        mInsertModePane->fontMetrics().horizontalAdvance(QStringLiteral("INS BEFORE")) + 12);
    // A permanent widget stays visible beside the messages of showMessage(), which would cover a
    // normal one.
    statusBar()->addPermanentWidget(mInsertModePane);
    statusBar()->showMessage(kIdleMessage);
}

bool CMainFrame::event(QEvent* event) {
    // A fly-by prompt that ends gives the idle text back.
    if (event->type() == QEvent::StatusTip) {
        // Qt sends a status tip with text when the pointer enters an item and an empty one when it
        // leaves.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        statusBar()->showMessage(tip.isEmpty() ? kIdleMessage : tip);
        // Handled here for good. QMainWindow would show the empty tip as well and leave the status
        // bar blank.
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::UpdateTitle() {
    // Qt shows [*] as an asterisk while the window is marked modified and leaves it out otherwise,
    // so the title need not be rebuilt when that changes.
    setWindowTitle(mDoc->Title() + QStringLiteral("[*] - Tarn"));
    setWindowModified(mDoc->IsModified());
}

void CMainFrame::UpdateEditActions() {
    const bool canCopy = mView->CanCopy();
    mActions[ID_EDIT_CUT]->setEnabled(canCopy);
    mActions[ID_EDIT_COPY]->setEnabled(canCopy);
    mActions[ID_EDIT_PASTE]->setEnabled(CScriptView::CanPaste());
    // The selection decides about moves as well, so a selection change updates both groups through
    // this one call.
    UpdateMoveActions();
}

void CMainFrame::UpdateMoveActions() {
    for (const MoveCommand& move : kMoveCommands) {
        mActions[move.id]->setEnabled(mView->CanMove(move.direction));
    }
}

void CMainFrame::UpdateUndoActions() {
    // The items name the step they would take.
    const QUndoStack& steps = mDoc->UndoStack();
    // Steps must not be undone or redone while a script runs, because they would change the tree
    // it is running from.
    const bool idle = !mDoc->IsRunning();
    // With a step called "Delete" the item reads "&Undo Delete". With nothing to undo, or a step
    // without a text, the verb stands alone.
    const auto named = [](const QString& verb, const QString& step) {
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    mActions[ID_EDIT_UNDO]->setEnabled(idle && steps.canUndo());
    mActions[ID_EDIT_UNDO]->setText(named(tr("&Undo"), steps.undoText()));
    mActions[ID_EDIT_REDO]->setEnabled(idle && steps.canRedo());
    mActions[ID_EDIT_REDO]->setText(named(tr("&Redo"), steps.redoText()));
}

void CMainFrame::UpdateRunActions() {
    // The main window is disabled during a run too; a run must never start
    // inside another.
    for (int id : {ID_RUN, ID_DRY_RUN, ID_DEBUG}) mActions[id]->setEnabled(!mDoc->IsRunning());
}

void CMainFrame::UpdateInsertMode(int mode) {
    // setChecked() does not emit triggered, so this does not call SetInsertMode again. `mode` must
    // be a valid offset from ID_INSERT_AFTER.
    mActions[ID_INSERT_AFTER + mode]->setChecked(true);
    mInsertModePane->setText(CScriptDoc::InsertModeText(mode));
}

void CMainFrame::UpdateRecentFiles() {
    const QStringList files = QSettings().value(QStringLiteral("RecentFiles")).toStringList();
    // Goes through all entries, not just the files: with 2 files the first two are shown and the
    // rest hidden, including any that were in use before.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = mRecentFileActions[i];
        action->setVisible(i < files.size());
        if (i < files.size()) {
            // The number after & becomes the mnemonic, so the first entry reads "&1 name.trn".
            // Only the file name is shown; the full path goes into the data and the status tip.
            action->setText(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            action->setData(files[i]);
            action->setStatusTip(files[i]);
        }
    }
    mRecentSeparator->setVisible(!files.isEmpty());
}

// Puts `path` at the top of the stored list. With a, b, c stored, remembering c gives c, a, b.
void CMainFrame::RememberRecentFile(const QString& path) {
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("RecentFiles")).toStringList();
    // Keeps the list free of duplicates. Paths are compared as text, so two spellings of one file
    // count as two.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount) files.removeLast();
    settings.setValue(QStringLiteral("RecentFiles"), files);
    // Reads the list back through a QSettings of its own, which sees the value just set.
    UpdateRecentFiles();
}

// Returns whether the document was opened; the recent list stays as it was if not. It remembers
// the path the document holds, not the argument.
bool CMainFrame::OpenFile(const QString& path) {
    const bool opened = mDoc->OpenDocument(path);
    if (opened) RememberRecentFile(mDoc->Path());
    return opened;
}

void CMainFrame::Open() {
    // Starts in the folder of the current script. A script without a path passes an empty folder.
    const QString folder = mDoc->Path().isEmpty() ? QString() : QFileInfo(mDoc->Path()).path();
    const QString path = FileDialogs::OpenFileName(this, tr("Open"), folder, kFilter);
    if (!path.isEmpty()) OpenFile(path);
}

void CMainFrame::ShowAbout() {
    QDialog about(this);
    about.setWindowTitle(tr("About Tarn"));
    auto* icon = new QLabel(&about);
    icon->setPixmap(NamedIcon("tarn").pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Corvane Tarn V2.0"), &about);
    name->setAlignment(Qt::AlignCenter);
    auto* purpose = new QLabel(tr("Writes and runs system-administration scripts."), &about);
    purpose->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addWidget(purpose);
    layout->addWidget(buttons);
    about.exec();
}

void CMainFrame::ShowHelp() {
    MessageBoxes::Show(this, MessageIcon::Information,
                       tr("Tarn has no help file. The README and the docs folder that come "
                          "with the program describe the commands and the tools."));
}

void CMainFrame::ShowFind() {
    // The dialog is made on first use and then kept, so its query and options are still there for
    // F3 after it is closed.
    if (mFindDlg == nullptr) {
        mFindDlg = new FindDlg(this);
        // The dialog's own search and the F3 actions go through the same method.
        connect(mFindDlg, &FindDlg::FindRequested, this, &CMainFrame::FindAgain);
        // F3 and Shift+F3 work in the dialog too.
        mFindDlg->addActions({mActions[ID_EDIT_REPEAT], mActions[ID_EDIT_FIND_PREVIOUS]});
    }
    mFindDlg->Present();
}

void CMainFrame::FindAgain(bool forward) {
    // Without a text to look for, Find Next and Find Previous open the dialog instead.
    if (mFindDlg == nullptr || mFindDlg->Query().isEmpty()) {
        ShowFind();
        return;
    }
    // The list is reused while query and options stay the same, so stepping through the hits does
    // not search the tree each time. It is null at first and after each change to the script.
    if (mMatches == nullptr || !mMatches->IsFor(mFindDlg->Query(), mFindDlg->Options())) {
        mMatches = std::make_unique<MatchList>(mDoc->Script().Root(), mFindDlg->Query(),
                                               mFindDlg->Options());
    }
    // Counts from the selected command, so a search goes on from wherever the user has clicked
    // since the last one.
    const SearchHit hit = mMatches->Next(mView->SelectedCommand(), forward);
    if (hit.command == nullptr) {
        statusBar()->showMessage(tr("Not found"));
        return;
    }
    mView->Reveal(*hit.command);
    // The third of five hits reads "3 of 5". A hit reached by going past either end gets a note
    // about it, worded for the direction.
    QString place = tr("%1 of %2").arg(hit.rank).arg(hit.count);
    if (hit.wrapped) {
        place += forward ? tr(" (passed the end, continued from the top)")
                         : tr(" (passed the top, continued from the end)");
    }
    statusBar()->showMessage(place);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A window manager asks even the disabled window to close; during a run
    // the run's own window answers instead, and the program goes on.
    if (mDoc->IsRunning()) {
        event->ignore();
        mDoc->RaiseRunWindow();
        return;
    }
    // Stored before the question about unsaved changes, so the layout is kept even if the user
    // then decides not to close.
    QSettings settings;
    settings.setValue(QStringLiteral("General/Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("General/State"), saveState());
    settings.setValue(QStringLiteral("General/StatusBar"),
                      mActions[ID_VIEW_STATUS_BAR]->isChecked());
    // False means the window has to stay open.
    if (!mDoc->SaveModified()) {
        event->ignore();
        return;
    }
    // Only now are the changes either saved or given up, so the kept copy can go. Dropping it
    // before SaveModified() would lose it when the close is cancelled.
    mRecovery->Discard();
    event->accept();
}

// Returns whether the session may end. If no question may be asked, or a script runs, the changes
// are kept for the next start without asking; otherwise the user decides as when closing the
// window.
bool CMainFrame::AgreeToEndSession(bool mayAsk) {
    // A run's own windows are what the user looks at; its changes are kept.
    if (!mayAsk || mDoc->IsRunning()) {
        mRecovery->KeepNow();
        return true;
    }
    if (!mDoc->SaveModified()) return false;
    mRecovery->Discard();
    return true;
}

void CMainFrame::EndBySignal(int signal) {
    // Has to come first, since the editor ends in the next call.
    mRecovery->KeepNow();
    // The qualifier is needed: without it the name would mean this method, which would call itself
    // forever.
    platform::EndBySignal(signal);
}

// Asks about each kept set in turn until one is opened, since the window holds one document. If
// none is opened, the loop ends without a message.
void CMainFrame::OfferKeptChanges() {
    const std::vector<KeptChanges> left = RecoveryFile::Left();
    int staying = 0;  // the sets kept for the next start so far
    for (size_t i = 0; i < left.size(); ++i) {
        const KeptChanges& kept = left[i];
        // An empty original stands for a script that had no file yet.
        const QString name = kept.original.isEmpty() ? tr("a new script")
                                                     : QStringLiteral("\"%1\"").arg(kept.original);
        const auto answer = MessageBoxes::Show(
            this, MessageIcon::Question,
            tr("Tarn kept unsaved changes to %1 from %2. Open them?\n\nNo discards them; "
               "Cancel keeps them for the next start.")
                .arg(name, QLocale().toString(kept.written, QLocale::ShortFormat)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            ++staying;
            continue;
        }
        if (answer == QMessageBox::No) {
            RecoveryFile::Forget(kept);
            continue;
        }
        // A set that cannot be opened is not forgotten but stays for the next start, and the next
        // one is offered.
        if (!mDoc->OpenKept(kept.script, kept.original)) {
            ++staying;
            continue;
        }
        // Kept as this editor's own changes from now on.
        if (mRecovery->KeepNow()) RecoveryFile::Forget(kept);
        // Adds the sets not asked about. Say there are 4: Cancel on the first makes 1, No on the
        // second adds none, and opening the third (i = 2) adds 4 - 2 - 1 = 1, so the message
        // speaks of 2.
        staying += static_cast<int>(left.size() - i - 1);
        if (staying > 0) {
            statusBar()->showMessage(
                staying == 1
                    ? tr("1 other set of kept changes stays for the next start")
                    : tr("%1 other sets of kept changes stay for the next start").arg(staying));
        }
        return;
    }
}

}  // namespace tarn::editor
