/*
 * Checks the dialog that edits a single condition: two expressions, an interpretation, and an
 * operator whose list depends on that interpretation. The choice of operator in turn decides
 * whether the second expression is enabled. Most tests build the dialog on a made-up condition and
 * read Result(), which gives the edited condition without closing the dialog; one goes through the
 * modal Edit. A row for the shared dialog suites is added during static initialization.
 */
#include "editor/dialogs/condition_dlg.h"

#include <QComboBox>
#include <QPushButton>

#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_edit.h"
#include "support/case_name.h"

namespace tarn::editor::test {
namespace {

// In the order of the stored operator numbers: mOperator 3 is "Is Greater Than", 5 the last entry.
const QStringList kIntegerOperators{
    "Equals",          "Does Not Equal",           "Is Less Than",
    "Is Greater Than", "Is Less Than Or Equal To", "Is Greater Than Or Equal To"};

TEST_F(PropertyDialogTest, SetConditionShowsTheCondition) {
    CConditionDlg dialog(MakeCondition(INTERP_INTEGER, 3, "[count]", "10"), Context());
    EXPECT_EQ(dialog.windowTitle(), "Set Condition");
    EXPECT_EQ(dialog.Exp1()->text(), "[count]");
    EXPECT_EQ(dialog.Exp2()->text(), "10");
    EXPECT_EQ(Items(*dialog.Interpretation()), (QStringList{"String", "Integer", "Logical"}));
    EXPECT_EQ(dialog.Interpretation()->currentText(), "Integer");
    EXPECT_EQ(Items(*dialog.Operator()), kIntegerOperators);
    EXPECT_EQ(dialog.Operator()->currentText(), "Is Greater Than");
    EXPECT_TRUE(dialog.Exp2()->isEnabled());
}

struct OperatorCase {
    int32_t interp;
    int32_t op;
    const char* name;
    // False for operators that test the first expression alone, such as "Is Blank".
    bool usesExp2;
};

const OperatorCase kOperatorCases[] = {
    {INTERP_STRING, 0, "Is Blank", false},
    {INTERP_STRING, 1, "Equals", true},
    {INTERP_INTEGER, 0, "Equals", true},
    {INTERP_INTEGER, 5, "Is Greater Than Or Equal To", true},
    {INTERP_LOGICAL, 0, "Is \"True\" or \"Yes\"", false},
};

std::string OperatorCaseName(const ::testing::TestParamInfo<OperatorCase>& info) {
    // Indexed by the interpretation number, so a case may only use the three valid ones. The
    // prefix also keeps the two "Equals" cases apart, as test names must be unique.
    static const char* const kInterps[] = {"string", "integer", "logical"};
    return std::string(kInterps[info.param.interp]) + "_" + tarn::test::CaseName(info.param.name);
}

class SetConditionOperatorTest : public PropertyDialogTest,
                                 public ::testing::WithParamInterface<OperatorCase> {};

TEST_P(SetConditionOperatorTest, Exp2IsEnabledOnlyForOperatorsThatUseIt) {
    const OperatorCase& c = GetParam();
    CConditionDlg dialog(MakeCondition(c.interp, c.op, "a", "kept"), Context());
    EXPECT_EQ(dialog.Operator()->currentText(), c.name);
    EXPECT_EQ(dialog.Exp2()->isEnabled(), c.usesExp2);
    // Disabling the field must not clear it: "kept" stays even for "Is Blank".
    EXPECT_EQ(dialog.Exp2()->text(), "kept");
}

TEST_P(SetConditionOperatorTest, ChoosingTheOperatorUpdatesExp2) {
    const OperatorCase& c = GetParam();
    // Open on the other end of the same interpretation, then choose.
    CConditionDlg dialog(MakeCondition(c.interp, c.op == 0 ? 99 : 0, "a", "b"), Context());
    dialog.Operator()->setCurrentIndex(c.op);
    EXPECT_EQ(dialog.Exp2()->isEnabled(), c.usesExp2);
    EXPECT_EQ(dialog.Result().mOperator, c.op);
    EXPECT_EQ(dialog.Result().mInterp, c.interp);
}

INSTANTIATE_TEST_SUITE_P(Operators, SetConditionOperatorTest, ::testing::ValuesIn(kOperatorCases),
                         OperatorCaseName);

TEST_F(PropertyDialogTest, ChangingTheInterpretationResetsTheOperator) {
    CConditionDlg dialog(MakeCondition(INTERP_INTEGER, 3, "a", "b"), Context());
    // The string list has only two entries, so operator 3 cannot carry over and the choice falls
    // back to 0.
    dialog.Interpretation()->setCurrentIndex(INTERP_STRING);
    EXPECT_EQ(Items(*dialog.Operator()), (QStringList{"Is Blank", "Equals"}));
    EXPECT_EQ(dialog.Operator()->currentText(), "Is Blank");
    EXPECT_FALSE(dialog.Exp2()->isEnabled());
    CCondition result = dialog.Result();
    EXPECT_EQ(result.mInterp, INTERP_STRING);
    EXPECT_EQ(result.mOperator, 0);
    EXPECT_EQ(result.mExp2, "b") << "a disabled Exp2 is still stored";

    dialog.Interpretation()->setCurrentIndex(INTERP_INTEGER);
    // The earlier operator 3 is not brought back: each change of interpretation starts again at
    // entry 0.
    EXPECT_EQ(dialog.Operator()->currentText(), "Equals");
    EXPECT_TRUE(dialog.Exp2()->isEnabled());
    EXPECT_EQ(dialog.Result().mOperator, 0);
}

TEST_F(PropertyDialogTest, ADamagedInterpretationIsKeptUntilOneIsChosen) {
    // Interpretation 7 has no entry, so nothing is selected and there are no operators to list.
    // Result() still returns 7 and 4, so opening a damaged condition and pressing OK does not
    // alter it.
    CConditionDlg dialog(MakeCondition(7, 4, "a", "b"), Context());
    EXPECT_EQ(dialog.Interpretation()->currentIndex(), -1);
    EXPECT_EQ(dialog.Operator()->count(), 0);
    EXPECT_FALSE(dialog.Exp2()->isEnabled());
    EXPECT_EQ(dialog.Result().mInterp, 7);
    EXPECT_EQ(dialog.Result().mOperator, 4);
}

TEST_F(PropertyDialogTest, SetConditionOkStoresBothTextsWithoutChecks) {
    CCondition condition = MakeCondition(INTERP_STRING, 0, "[x]", "old");
    auto answer = AnswerModalOf<CConditionDlg>([](CConditionDlg* dialog) {
        dialog->Exp1()->setText("");
        dialog->Exp2()->setText("new");
        dialog->OkButton()->click();
    });
    ASSERT_TRUE(CConditionDlg::Edit(condition, Context()));
    EXPECT_TRUE(ShownTexts().isEmpty());
    // An empty first expression is accepted without a message and makes the condition count as not
    // set, although the second text is stored all the same.
    EXPECT_FALSE(condition.IsSet());
    EXPECT_EQ(condition.mExp2, "new");
    EXPECT_EQ(condition.mInterp, INTERP_STRING);
    EXPECT_EQ(condition.mOperator, 0);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> SetConditionSubject() {
    // Operator 1 of the string interpretation is "Equals", which uses both expressions, so both
    // text fields are enabled.
    return std::make_unique<CCondition>(LatinCondition(INTERP_STRING, 1, ""));
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"set_condition", SetConditionSubject, Open<CCondition, CConditionDlg>,
     [](PropertyRecord& s, const DialogContext& c) -> int32_t {
         // Edit reports a bool, while the table expects a number as from the commands' edit
         // functions: 1 for OK, 0 for cancel.
         return CConditionDlg::Edit(static_cast<CCondition&>(s), c) ? 1 : 0;
     },
     [](QDialog& d) {
         auto& x = static_cast<CConditionDlg&>(d);
         return WithButtons(x, {x.Exp1(), x.Interpretation(), x.Operator(), x.Exp2()});
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
