/*
 * Shows a modeless window for a debug run and turns its buttons and keys into requests that the
 * run polls for. SetMode enables the buttons that fit the mode and arms them; one press then
 * stores a request, which GetRequest reports until the next SetMode, while TakeQuit removes a Quit
 * at once. The polling calls also process pending events, so clicks get through while the run
 * keeps the thread busy. The variable list is filled from the store at each stop and now and then
 * while running.
 */
#include "editor/debug_dlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/text_codec.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

namespace {

// A row of the list. By value, whole numbers come first and sort as
// numbers, so that 9 comes before 10; the other values follow as texts.
class VariableRow : public QTreeWidgetItem {
  public:
    VariableRow(QTreeWidget* list, const QString& name) : QTreeWidgetItem(list, {name}) {}

    bool operator<(const QTreeWidgetItem& other) const override {
        // Only the Value column (1) needs its own order; names, and a row outside a list, compare
        // as Qt does.
        if (treeWidget() == nullptr || treeWidget()->sortColumn() != 1) {
            return QTreeWidgetItem::operator<(other);
        }
        bool mine = false;
        bool theirs = false;
        const qlonglong a = text(1).toLongLong(&mine);
        const qlonglong b = other.text(1).toLongLong(&theirs);
        // A number beside a text is the smaller one, so "12" comes before "abc". An empty value,
        // or a number too large for 64 bits, does not parse and counts as text.
        if (mine != theirs) return mine;
        return mine ? a < b : QTreeWidgetItem::operator<(other);
    }
};

}  // namespace

CDebugDlg::CDebugDlg(QWidget* owner, const CVariableStore& variables, CommandHandler onPaused,
                     CommandHandler onToggleBreakpoint)
    : QDialog(owner),
      mLock(owner),
      mVariables(variables),
      mCommand(new QLabel(this)),
      mList(new QTreeWidget(this)),
      mEdit(new QPushButton(tr("&Edit..."), this)),
      mStep(new QPushButton(tr("&Step"), this)),
      mRun(new QPushButton(tr("&Run"), this)),
      mBreak(new QPushButton(tr("&Break"), this)),
      mQuit(new QPushButton(tr("&Quit"), this)),
      mBreakpoint(new QPushButton(tr("&Toggle Breakpoint"), this)),
      mOnPaused(std::move(onPaused)),
      mOnToggleBreakpoint(std::move(onToggleBreakpoint)) {
    setWindowTitle(tr("Debug"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    mCommand->setWordWrap(true);
    // Plain text shows a command holding something like <b> literally instead of formatting it.
    mCommand->setTextFormat(Qt::PlainText);
    mList->setColumnCount(2);
    mList->setHeaderLabels({tr("Name"), tr("Value")});
    mList->setRootIsDecorated(false);
    mList->setSortingEnabled(true);
    mList->sortByColumn(0, Qt::AscendingOrder);
    mList->setMinimumSize(420, 150);
    mList->header()->resizeSection(0, 420 / 3);

    // The keys press a button only while it is enabled.
    struct Button {
        QPushButton* button;
        int32_t request;
        QKeySequence key;
    };
    const Button buttons[] = {{mEdit, REQUEST_EDIT, {}},
                              {mStep, REQUEST_STEP, QKeySequence(Qt::Key_F10)},
                              {mRun, REQUEST_RUN, QKeySequence(Qt::Key_F5)},
                              {mBreak, REQUEST_BREAK, {}},
                              {mQuit, REQUEST_QUIT, QKeySequence(Qt::SHIFT | Qt::Key_F5)}};
    auto* buttonColumn = new QVBoxLayout;
    for (const Button& entry : buttons) {
        QPushButton* button = entry.button;
        // Buttons in a QDialog are auto-default from the start, so Enter could otherwise press one
        // and send a request.
        button->setAutoDefault(false);
        // The request is captured by value, because the array of entries is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this,
                [this, request = entry.request] { Press(request); });
        if (!entry.key.isEmpty()) {
            connect(new QShortcut(entry.key, this), &QShortcut::activated, button,
                    &QPushButton::click);
            // The mnemonic mark is cut from a copy of the label: "&Step" with F10 gives "Step
            // (F10)".
            button->setToolTip(
                QStringLiteral("%1 (%2)").arg(button->text().remove(QLatin1Char('&')),
                                              entry.key.toString(QKeySequence::NativeText)));
        }
        buttonColumn->addWidget(button);
    }
    // Not a request: the stop goes on.
    mBreakpoint->setAutoDefault(false);
    // There is no command to toggle until PausedAt names one.
    mBreakpoint->setEnabled(false);
    const QKeySequence toggleKey(Qt::Key_F9);
    mBreakpoint->setToolTip(
        QStringLiteral("%1 (%2)").arg(mBreakpoint->text().remove(QLatin1Char('&')),
                                      toggleKey.toString(QKeySequence::NativeText)));
    connect(new QShortcut(toggleKey, this), &QShortcut::activated, mBreakpoint,
            &QPushButton::click);
    connect(mBreakpoint, &QPushButton::clicked, this, [this] {
        if (mPausedAt != nullptr && mOnToggleBreakpoint) mOnToggleBreakpoint(*mPausedAt);
    });
    buttonColumn->addWidget(mBreakpoint);
    buttonColumn->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("About to execute the command:"), this));
    left->addWidget(mCommand);
    left->addWidget(mList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn);
    // Besides filling the list, this starts the timer that GetRequest checks.
    RefreshVariables();
    // Disabling the owner disabled this window too, as its child; a window
    // may be enabled on its own.
    setEnabled(true);
    show();
}

// Null for a value that has no button here, so callers must check.
QPushButton* CDebugDlg::Button(int32_t request) const {
    switch (request) {
        case REQUEST_EDIT:
            return mEdit;
        case REQUEST_STEP:
            return mStep;
        case REQUEST_RUN:
            return mRun;
        case REQUEST_BREAK:
            return mBreak;
        case REQUEST_QUIT:
            return mQuit;
        default:
            return nullptr;
    }
}

void CDebugDlg::SetCommandText(std::string_view text) {
    mCommand->setText(ToDisplay(std::string(text)));
}

void CDebugDlg::SetMode(int32_t mode) {
    mMode = mode;
    const bool running = mode == DEBUG_RUNNING;
    mBreak->setEnabled(running);
    // The list stays enabled, so that it can be read and sorted while the
    // values change.
    for (QPushButton* button : {mStep, mRun, mQuit, mEdit}) button->setEnabled(!running);
    // A stop names its command through PausedAt.
    if (running) mPausedAt = nullptr;
    // PausedAt may come before or after the switch to paused: a command already named keeps the
    // button enabled, and otherwise PausedAt enables it later.
    mBreakpoint->setEnabled(!running && mPausedAt != nullptr && mOnToggleBreakpoint);
    // The last live refresh may be out of date, so a stop reads the values again.
    if (!running) RefreshVariables();
    // Drops a request left from the previous mode and lets the buttons take one press again.
    mRequest = REQUEST_NONE;
    mArmed = true;
}

int32_t CDebugDlg::GetMode() {
    QCoreApplication::processEvents();
    return mMode;
}

// Reading does not clear the request. Events are processed after the refresh and before the
// return, so a click already waiting counts in this very answer.
int32_t CDebugDlg::GetRequest() {
    if (mMode == DEBUG_RUNNING && mSinceRefresh.hasExpired(kLiveRefreshMs)) RefreshVariables();
    QCoreApplication::processEvents();
    return mRequest;
}

// Keeps a pointer without owning the command, which must therefore stay alive until SetMode
// switches to running.
void CDebugDlg::PausedAt(CBaseCmd& cmd) {
    mPausedAt = &cmd;
    mBreakpoint->setEnabled(static_cast<bool>(mOnToggleBreakpoint));
    if (mOnPaused) mOnPaused(cmd);
}

bool CDebugDlg::TakeQuit() {
    QCoreApplication::processEvents();
    // Any other request stays pending for GetRequest.
    if (mRequest != REQUEST_QUIT) return false;
    mRequest = REQUEST_NONE;
    mArmed = true;
    return true;
}

// The base class is not called, so the window stays open and the run decides what follows.
void CDebugDlg::reject() { Press(mMode == DEBUG_RUNNING ? REQUEST_BREAK : REQUEST_QUIT); }

// The first press wins: after Step, a quick Run is ignored and the request stays Step until
// SetMode or TakeQuit arms the buttons again.
void CDebugDlg::Press(int32_t request) {
    if (!mArmed) return;
    mRequest = request;
    mArmed = false;
}

void CDebugDlg::RefreshVariables() {
    // With sorting on, rows would move while they are being filled, at a sort for each change.
    mList->setSortingEnabled(false);
    for (const std::string& name : mVariables.SortedNames()) {
        const QString shownName = ToDisplay(name);
        // A new name gets a null entry, filled through the reference on the next line. Names that
        // look the same once decoded share one row, which ends up with the value of the last.
        QTreeWidgetItem*& row = mRows[shownName];
        if (row == nullptr) row = new VariableRow(mList, shownName);
        row->setText(1, ToDisplay(mVariables.GetValue(name)));
    }
    // Sorts again, by the column and order the user chose last.
    mList->setSortingEnabled(true);
    mSinceRefresh.start();
}

}  // namespace tarn::editor
