// The "Script" property sheet: the root's progress, error and version
// settings on three pages. Works on copies; OK writes them back.
#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QTabWidget;

namespace tarn {
class CRootCmd;
}

namespace tarn::editor {

class ByteLineEdit;
class ByteTextEdit;

class ScriptPropertiesSheet : public QDialog {
    Q_OBJECT
  public:
    ScriptPropertiesSheet(const CRootCmd& root, QWidget* parent);

    // Nonzero when closed with OK, after copying every value back.
    static int32_t Edit(CRootCmd& root, QWidget* parent);
    void StoreInto(CRootCmd& root) const;

    // The error groups in the order of the Errors page.
    enum ErrorGroup { SCRIPT_ERRORS, SYSTEM_ERRORS, USER_ABORT, EXIT_COMMANDS };

    QTabWidget* Pages() const { return mPages; }
    QCheckBox* ShowProgress() const { return mShowProgress; }
    ByteLineEdit* Caption() const { return mCaption; }
    QCheckBox* ShowStatus() const { return mShowStatus; }
    QCheckBox* AutoStatus() const { return mAutoStatus; }
    QCheckBox* ShowCancel() const { return mShowCancel; }
    QButtonGroup* Policy(ErrorGroup group) const { return mPolicies[group]; }
    QCheckBox* Summarise() const { return mSummarise; }
    ByteLineEdit* Version() const { return mVersion; }
    ByteTextEdit* Description() const { return mDescription; }

  private:
    QWidget* MakeProgressPage(const CRootCmd& root);
    QWidget* MakeErrorPage(const CRootCmd& root);
    QWidget* MakeVersionPage(const CRootCmd& root);
    void UpdateProgressEnabling();

    QTabWidget* mPages;
    QCheckBox* mShowProgress = nullptr;
    ByteLineEdit* mCaption = nullptr;
    QCheckBox* mShowStatus = nullptr;
    QCheckBox* mAutoStatus = nullptr;
    QCheckBox* mShowCancel = nullptr;
    std::array<QButtonGroup*, 4> mPolicies{};
    QCheckBox* mSummarise = nullptr;
    ByteLineEdit* mVersion = nullptr;
    ByteTextEdit* mDescription = nullptr;
};

}  // namespace tarn::editor
