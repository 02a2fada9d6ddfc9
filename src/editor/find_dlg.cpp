/*
 * Builds the Find dialog and reports what the user wants searched, leaving the search itself to
 * the receiver of FindRequested. The signal carries nothing but the direction, so the receiver
 * reads Query and Options back from the widgets when it arrives. Present can be called again on an
 * open dialog to bring it forward.
 */
#include "editor/find_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarn::editor {

FindDlg::FindDlg(QWidget* parent)
    : QDialog(parent),
      mWhat(new QLineEdit(this)),
      mWholeWord(new QCheckBox(tr("Match &whole word only"), this)),
      mMatchCase(new QCheckBox(tr("Match &case"), this)),
      mNext(new QPushButton(tr("Find &Next"), this)),
      mPrevious(new QPushButton(tr("Find &Previous"), this)) {
    setWindowTitle(tr("Find"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Find what:"), mWhat);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(mNext, QDialogButtonBox::ActionRole);
    buttons->addButton(mPrevious, QDialogButtonBox::ActionRole);
    mNext->setDefault(true);
    const auto updateButtons = [this] {
        mNext->setEnabled(!mWhat->text().isEmpty());
        mPrevious->setEnabled(!mWhat->text().isEmpty());
    };
    // textChanged does not fire for the field's initial empty text, so this first call is what
    // disables both buttons at the start.
    updateButtons();
    connect(mWhat, &QLineEdit::textChanged, this, updateButtons);
    connect(mNext, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
    connect(mPrevious, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mWholeWord);
    layout->addWidget(mMatchCase);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString FindDlg::Query() const { return mWhat->text(); }

SearchOptions FindDlg::Options() const {
    // The braces fill SearchOptions by position: match case comes first, then whole word.
    return {mMatchCase->isChecked(), mWholeWord->isChecked()};
}

void FindDlg::Present() {
    show();
    raise();
    activateWindow();
    mWhat->setFocus();
    mWhat->selectAll();
}

}  // namespace tarn::editor
