/*
 * Shows the status of a running script and collects the wish to stop it. The Cancel button, Escape
 * and the close box set one shared flag and stop nothing themselves. CheckCancel lets the event
 * loop run, then hands the flag over and clears it, so a cancel takes effect when the caller next
 * asks.
 */
#include "editor/progress_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/text_codec.h"

namespace tarn::editor {

CProgressDlg::CProgressDlg(QWidget* owner)
    : QDialog(owner),
      mLock(owner),
      mStatus(new QLabel(this)),
      mBar(new QProgressBar(this)),
      mCancel(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Progress"));
    mStatus->setWordWrap(true);
    mStatus->setMinimumSize(300, 48);
    mStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The bar tells that a script runs, not how far it has got.
    mBar->setRange(0, 100);
    mBar->setValue(0);
    mBar->setTextVisible(false);
    auto* percent = new QLabel(QStringLiteral(" 0 %"), this);
    // Push buttons in a dialog are auto-default, so Enter would otherwise press Cancel.
    mCancel->setAutoDefault(false);
    connect(mCancel, &QPushButton::clicked, this, [this] { mCancelRequested = true; });

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(mBar, 1);
    barRow->addWidget(percent);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(mCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mStatus);
    layout->addLayout(barRow);
    layout->addLayout(buttonRow);
    // Disabling the owner disabled this window too, as its child; a window
    // may be enabled on its own.
    setEnabled(true);
    show();
}

void CProgressDlg::reject() {
    if (mCancel->isEnabled()) mCancelRequested = true;
}

void CProgressDlg::SetTitle(std::string_view title) {
    setWindowTitle(ToDisplay(std::string(title)));
}

void CProgressDlg::EnableCancel(bool enabled) { mCancel->setEnabled(enabled); }

void CProgressDlg::SetStatusText(std::string_view text) {
    mStatus->setText(ToDisplay(std::string(text)));
}

// Events run before the flag is read, so a click still waiting in the queue counts for this call.
// Reading clears the flag: two clicks between calls give true once, then false.
bool CProgressDlg::CheckCancel() {
    QCoreApplication::processEvents();
    const bool requested = mCancelRequested;
    mCancelRequested = false;
    return requested;
}

}  // namespace tarn::editor
