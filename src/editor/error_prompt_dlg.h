// CErrorPromptDlg: the prompt of the Terminate and Ask user policies.
#pragma once

#include <QDialog>

#include "runtime/run_host.h"

class QPushButton;

namespace tarn::editor {

class CErrorPromptDlg : public QDialog {
    Q_OBJECT
  public:
    CErrorPromptDlg(const ErrorPrompt& prompt, QWidget* parent);

    // Terminate closes with Accepted; Continue, Escape and the close box
    // with Rejected.
    static PromptAnswer Ask(const ErrorPrompt& prompt, QWidget* parent);

    QPushButton* TerminateButton() const { return mTerminate; }
    QPushButton* ContinueButton() const { return mContinue; }
    QPushButton* DetailsButton() const { return mDetails; }

  private:
    QPushButton* mTerminate;
    QPushButton* mContinue;
    QPushButton* mDetails;
};

}  // namespace tarn::editor
