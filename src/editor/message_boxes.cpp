/*
 * Shows modal message boxes and file dialogs, or takes their results from queues filled
 * beforehand. The state is three function-local statics shared by the whole process: queued
 * buttons, queued file names and the messages shown so far. A message is recorded first; then a
 * queued button is returned if there is one, and only otherwise is a box built and run. The file
 * dialogs share one queue of names and record nothing, so names are used up in the order they were
 * added, whichever dialog asks next.
 */
#include "editor/message_boxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QQueue>
#include <QSpacerItem>
#include <algorithm>

namespace tarn::editor {

namespace {

QQueue<QMessageBox::StandardButton>& AnswerQueue() {
    static QQueue<QMessageBox::StandardButton> queue;
    return queue;
}

QList<ShownMessage>& ShownList() {
    static QList<ShownMessage> shown;
    return shown;
}

QQueue<QString>& FileNameQueue() {
    static QQueue<QString> queue;
    return queue;
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A box is as wide as its text asks, and the window manager cuts the title
// to that: a spacer under the text keeps room for the whole title and the
// title bar's buttons, within what a screen holds.
void MakeRoomForTitle(QMessageBox& box) {
    const QString title =
        box.windowTitle().isEmpty() ? QApplication::applicationDisplayName() : box.windowTitle();
    constexpr int kTitleBarButtons = 120;
    constexpr int kWidest = 900;
    // A title 300 pixels wide asks for 420; one of 850 would ask for 970 and is held at 900.
    const int width =
        std::min(box.fontMetrics().horizontalAdvance(title) + kTitleBarButtons, kWidest);
    // If the box's layout is not a grid, the box simply keeps the width its text gives it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // Row rowCount() is the first one past the existing rows, and the item spans all columns, so
    // its width holds for the grid as a whole. The layout takes ownership of the spacer.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QMessageBox::StandardButton MessageBoxes::Show(QWidget* parent, MessageIcon icon,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               const QString& caption) {
    // The list grows with each message, whether a person or the queue answers, until ClearShown
    // empties it.
    ShownList().append({text, icon});
    // The queued button is returned without a look at `buttons`, so it has to be one that the
    // caller can handle.
    if (!AnswerQueue().isEmpty()) return AnswerQueue().dequeue();
    QMessageBox box(QtIcon(icon), caption, text, buttons, parent);
    MakeRoomForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton MessageBoxes::Confirm(QWidget* parent, const QString& text,
                                                  const QString& yesText) {
    ShownList().append({text, MessageIcon::Question});
    if (!AnswerQueue().isEmpty()) return AnswerQueue().dequeue();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tarn"), text,
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    // Only the label changes: the button still reports Yes.
    box.button(QMessageBox::Yes)->setText(yesText);
    MakeRoomForTitle(box);
    // Cancel is the box's escape button, so Escape or closing the box counts as Cancel.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBoxes::QueueAnswer(QMessageBox::StandardButton answer) {
    AnswerQueue().enqueue(answer);
}

// Drops queued buttons only; queued file names stay.
void MessageBoxes::ClearQueue() { AnswerQueue().clear(); }

// This is the live list, not a copy: later messages and ClearShown change what the caller sees.
const QList<ShownMessage>& MessageBoxes::Shown() { return ShownList(); }

void MessageBoxes::ClearShown() { ShownList().clear(); }

QString FileDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                  const QString& filter) {
    // The test is for an empty queue, not an empty name, so a queued empty string is still handed
    // out and reads as a cancel.
    if (!FileNameQueue().isEmpty()) return FileNameQueue().dequeue();
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString FileDialogs::AnyFileName(QWidget* parent, const QString& title, const QString& start) {
    if (!FileNameQueue().isEmpty()) return FileNameQueue().dequeue();
    QFileDialog dialog(parent, title, start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The desktops' own open dialogs insist on a file that exists.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string if nothing is selected, where indexing would need an entry.
    return dialog.selectedFiles().value(0);
}

QString FileDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& path,
                                  const QString& filter) {
    if (!FileNameQueue().isEmpty()) return FileNameQueue().dequeue();
    return QFileDialog::getSaveFileName(parent, title, path, filter);
}

QString FileDialogs::ExistingFolder(QWidget* parent, const QString& title, const QString& start) {
    if (!FileNameQueue().isEmpty()) return FileNameQueue().dequeue();
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void FileDialogs::QueueFileName(const QString& name) { FileNameQueue().enqueue(name); }

}  // namespace tarn::editor
