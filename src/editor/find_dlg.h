// Edit, Find...: the text to look for and how; it stays open beside the
// tree while the user finds one command after another.
#pragma once

#include <QDialog>

#include "editor/command_search.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarn::editor {

class FindDlg : public QDialog {
    Q_OBJECT
  public:
    explicit FindDlg(QWidget* parent);

    QString Query() const;
    SearchOptions Options() const;
    // Shows the dialog in front, its text selected for typing over.
    void Present();

    QLineEdit* WhatEdit() const { return mWhat; }
    QCheckBox* WholeWordBox() const { return mWholeWord; }
    QCheckBox* MatchCaseBox() const { return mMatchCase; }
    QPushButton* NextButton() const { return mNext; }
    QPushButton* PreviousButton() const { return mPrevious; }

  signals:
    void FindRequested(bool forward);

  private:
    QLineEdit* mWhat;
    QCheckBox* mWholeWord;
    QCheckBox* mMatchCase;
    QPushButton* mNext;
    QPushButton* mPrevious;
};

}  // namespace tarn::editor
