// CConditionDlg: "Set Condition", the editor of one condition of an If or
// a While.
#pragma once

#include "editor/dialogs/property_dlg.h"
#include "runtime/condition.h"

class QComboBox;

namespace tarn::editor {

class CVariableEdit;

class CConditionDlg : public PropertyDlg {
    Q_OBJECT
  public:
    CConditionDlg(const CCondition& condition, const DialogContext& context);

    // The condition as chosen, with both texts as they stand (Exp2 also
    // while its edit is disabled). Nothing is checked: an empty Exp1 makes
    // the condition unset.
    CCondition Result() const;
    // Opens the dialog on a copy of `condition`; true on OK, after
    // replacing `condition` with the result.
    static bool Edit(CCondition& condition, const DialogContext& context);

    CVariableEdit* Exp1() const { return mExp1; }
    QComboBox* Interpretation() const { return mInterpretation; }
    QComboBox* Operator() const { return mOperator; }
    CVariableEdit* Exp2() const { return mExp2; }

  private:
    void ChooseInterpretation(int index);
    void ChooseOperator(int index);
    // The operators of the chosen interpretation, the chosen one selected,
    // and the Exp2 edit enabled only when that operator uses it.
    void ShowOperators();

    // Interpretation and operator as chosen; the texts live in the edits.
    CCondition mCondition;
    CVariableEdit* mExp1;
    QComboBox* mInterpretation;
    QComboBox* mOperator;
    CVariableEdit* mExp2;
};

}  // namespace tarn::editor
