#include "editor/debug_dlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/text_codec.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CDebugDlg::CDebugDlg(QWidget* owner, const CVariableStore& variables)
    : QDialog(owner),
      mLock(owner),
      mVariables(variables),
      mCommand(new QLabel(this)),
      mList(new QTreeWidget(this)),
      mEdit(new QPushButton(tr("&Edit..."), this)),
      mStep(new QPushButton(tr("&Step"), this)),
      mRun(new QPushButton(tr("&Run"), this)),
      mBreak(new QPushButton(tr("&Break"), this)),
      mQuit(new QPushButton(tr("&Quit"), this)) {
    setWindowTitle(tr("Debug"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    mCommand->setWordWrap(true);
    mCommand->setTextFormat(Qt::PlainText);
    mList->setColumnCount(2);
    mList->setHeaderLabels({tr("Name"), tr("Value")});
    mList->setRootIsDecorated(false);
    mList->setSortingEnabled(true);
    mList->sortByColumn(0, Qt::AscendingOrder);
    mList->setMinimumSize(420, 150);
    mList->header()->resizeSection(0, 420 / 3);

    const std::pair<QPushButton*, int32_t> buttons[] = {{mEdit, REQUEST_EDIT},
                                                        {mStep, REQUEST_STEP},
                                                        {mRun, REQUEST_RUN},
                                                        {mBreak, REQUEST_BREAK},
                                                        {mQuit, REQUEST_QUIT}};
    auto* buttonColumn = new QVBoxLayout;
    for (const auto& [button, request] : buttons) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, request = request] { Press(request); });
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("About to execute the command:"), this));
    left->addWidget(mCommand);
    left->addWidget(mList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn);
    RefreshVariables();
    // Disabling the owner disabled this window too, as its child; a window
    // may be enabled on its own.
    setEnabled(true);
    show();
}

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
    for (QWidget* widget :
         {static_cast<QWidget*>(mStep), static_cast<QWidget*>(mRun), static_cast<QWidget*>(mQuit),
          static_cast<QWidget*>(mEdit), static_cast<QWidget*>(mList)}) {
        widget->setEnabled(!running);
    }
    if (!running) RefreshVariables();
    mRequest = REQUEST_NONE;
    mArmed = true;
}

int32_t CDebugDlg::GetMode() {
    QCoreApplication::processEvents();
    return mMode;
}

int32_t CDebugDlg::GetRequest() {
    QCoreApplication::processEvents();
    return mRequest;
}

void CDebugDlg::reject() { Press(mMode == DEBUG_RUNNING ? REQUEST_BREAK : REQUEST_QUIT); }

void CDebugDlg::Press(int32_t request) {
    if (!mArmed) return;
    mRequest = request;
    mArmed = false;
}

void CDebugDlg::RefreshVariables() {
    mList->setSortingEnabled(false);
    for (const std::string& name : mVariables.SortedNames()) {
        const QString shownName = ToDisplay(name);
        QTreeWidgetItem*& row = mRows[shownName];
        if (row == nullptr) row = new QTreeWidgetItem(mList, {shownName});
        row->setText(1, ToDisplay(mVariables.GetValue(name)));
    }
    mList->setSortingEnabled(true);
}

}  // namespace tarn::editor
