// WouldListDlg: what a dry run ends with: its summary, and the list of
// what the commands that change the system would have done.
#pragma once

#include <QDialog>
#include <QStringList>

#include "model/message_sink.h"

class QLabel;
class QListWidget;

namespace tarn::editor {

class WouldListDlg : public QDialog {
    Q_OBJECT
  public:
    WouldListDlg(const QString& summary, MessageIcon icon, const QStringList& lines,
                 QWidget* parent);

    QLabel* Summary() const { return mSummary; }
    QLabel* Heading() const { return mHeading; }
    QListWidget* List() const { return mList; }

  private:
    QLabel* mSummary;
    QLabel* mHeading;
    QListWidget* mList;
};

}  // namespace tarn::editor
