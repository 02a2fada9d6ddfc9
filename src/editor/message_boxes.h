// Message boxes and file dialogs behind one door, so that tests can give
// the next answers instead of a person.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "model/message_sink.h"

namespace tarn::editor {

struct ShownMessage {
    QString text;
    MessageIcon icon;
};

class MessageBoxes {
  public:
    // A modal message box; returns the button pressed.
    static QMessageBox::StandardButton Show(QWidget* parent, MessageIcon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            const QString& caption = QStringLiteral("Tarn"));
    // A question answered by a verb: Yes, whose button says `yesText`
    // ("&Replace"), or Cancel.
    static QMessageBox::StandardButton Confirm(QWidget* parent, const QString& text,
                                               const QString& yesText);

    // Tests: while answers are queued, Show records the message and returns
    // the next answer without showing anything.
    static void QueueAnswer(QMessageBox::StandardButton answer);
    static void ClearQueue();
    static const QList<ShownMessage>& Shown();
    static void ClearShown();
};

class FileDialogs {
  public:
    // Empty when cancelled.
    static QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter);
    // An open dialog that also takes the name of a file yet to be made;
    // `start` is a folder, a file or a folder and a proposed name.
    static QString AnyFileName(QWidget* parent, const QString& title, const QString& start);
    static QString SaveFileName(QWidget* parent, const QString& title, const QString& path,
                                const QString& filter);
    static QString ExistingFolder(QWidget* parent, const QString& title, const QString& start);

    // Tests: the next dialog answers this (an empty string cancels).
    static void QueueFileName(const QString& name);
};

}  // namespace tarn::editor
