/*
 * Builds a dialog with a picture and summary on top, a heading, and the list of lines below. The
 * constructor does all the work, and whether there are any lines decides both the heading's text
 * and whether the list is shown.
 */
#include "editor/would_list_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace tarn::editor {

namespace {

// Every icon without a case of its own, None included, gets the information picture.
QStyle::StandardPixmap Picture(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MessageIcon::Stop:
            return QStyle::SP_MessageBoxCritical;
        case MessageIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

WouldListDlg::WouldListDlg(const QString& summary, MessageIcon icon, const QStringList& lines,
                           QWidget* parent)
    : QDialog(parent),
      mSummary(new QLabel(summary, this)),
      mHeading(new QLabel(lines.isEmpty() ? tr("No command would have changed anything.")
                                          : tr("What the commands would have done:"),
                          this)),
      mList(new QListWidget(this)) {
    setWindowTitle(tr("Dry Run"));
    // Left to itself, QLabel guesses whether a text is rich text, and a summary with tags in it
    // would lose them.
    mSummary->setTextFormat(Qt::PlainText);
    mSummary->setWordWrap(true);
    auto* picture = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(Picture(icon), nullptr, this).pixmap(side, side));
    mList->addItems(lines);
    // A hidden widget takes no room in the layout, so the minimum size below counts only when
    // there are lines.
    mList->setVisible(!lines.isEmpty());
    mList->setMinimumSize(480, 160);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(mSummary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mHeading);
    layout->addWidget(mList, 1);
    layout->addWidget(buttons);
}

}  // namespace tarn::editor
