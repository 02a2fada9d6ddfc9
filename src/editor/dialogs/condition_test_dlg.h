// ConditionTestDlg: the property dialog of If ("If Properties") and While
// ("While Properties"): four conditions, each with its Not flag, joined by
// all or any.
#pragma once

#include <array>

#include "commands/condition_test_cmd.h"
#include "editor/dialogs/property_dlg.h"

class QCheckBox;
class QRadioButton;

namespace tarn {
class CIfCmd;
class CWhileCmd;
}  // namespace tarn

namespace tarn::editor {

class ConditionTestDlg : public PropertyDlg {
    Q_OBJECT
  public:
    static constexpr size_t kCount = ConditionTestCmd::kConditionCount;

    // `title` and `caption` are the two texts in which If and While differ.
    ConditionTestDlg(const ConditionTestCmd& cmd, const QString& title, const QString& caption,
                     const DialogContext& context);

    // The conditions (as changed with Change), the Not flags (0 or 1) and
    // AndOr (the checked button; kept when the command's value checked none).
    void StoreInto(ConditionTestCmd& cmd) const;

    const CCondition& Condition(size_t i) const { return mConditions[i]; }
    QRadioButton* AllButton() const { return mAll; }
    QRadioButton* AnyButton() const { return mAny; }
    QLabel* ConditionLabel(size_t i) const { return mLabels[i]; }
    QCheckBox* NotBox(size_t i) const { return mNots[i]; }
    QPushButton* ChangeButton(size_t i) const { return mChanges[i]; }

  private:
    // The Set Condition dialog on a copy of condition `i`; OK takes it.
    void Change(size_t i);

    std::array<CCondition, kCount> mConditions;
    int32_t mOriginalAndOr;  // kept when it checks neither button
    QRadioButton* mAll;
    QRadioButton* mAny;
    std::array<QLabel*, kCount> mLabels{};
    std::array<QCheckBox*, kCount> mNots{};
    std::array<QPushButton*, kCount> mChanges{};
};

// Open the dialog modally on `cmd`; nonzero after OK (see edit_dialogs.h).
int32_t EditIf(CIfCmd& cmd, const DialogContext& context);
int32_t EditWhile(CWhileCmd& cmd, const DialogContext& context);

}  // namespace tarn::editor
