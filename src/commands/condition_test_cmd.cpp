#include "commands/condition_test_cmd.h"

#include "commands/command_checks.h"
#include "runtime/display_form.h"

namespace tarn {

namespace {
// These names identify the properties; the first of each set has no number.
constexpr std::array<const char*, ConditionTestCmd::kConditionCount> kConditionNames{
    "Condition", "Condition2", "Condition3", "Condition4"};
constexpr std::array<const char*, ConditionTestCmd::kConditionCount> kNotNames{"Not", "Not2",
                                                                               "Not3", "Not4"};
}  // namespace

std::string ConditionTestCmd::GetLabel() const {
    std::string label = mFirstWord;
    bool first = true;
    for (size_t i = 0; i < kConditionCount; ++i) {
        if (!mConditions[i].IsSet()) continue;
        // The joining word waits for a condition already written, so a label never starts with AND
        // or OR.
        if (!first) label += mAndOr == 0 ? " AND" : " OR";
        if (mNot[i] != 0) label += " NOT";
        label += ' ';
        label += DisplayForm(mConditions[i].GetLabel());
        first = false;
    }
    if (first) label += " <<No condition>>";
    return label;
}

void ConditionTestCmd::VisitProperties(PropertyVisitor& v) {
    for (size_t i = 0; i < kConditionCount; ++i) v.Record(kConditionNames[i], mConditions[i]);
    for (size_t i = 0; i < kConditionCount; ++i) v.Word(kNotNames[i], mNot[i]);
    v.Word("AndOr", mAndOr);
}

bool ConditionTestCmd::PassesTest(const CScript& script) const {
    int set = 0;
    int passed = 0;
    for (size_t i = 0; i < kConditionCount; ++i) {
        if (!mConditions[i].IsSet()) continue;
        ++set;
        // Comparing with != flips the result when NOT is set. Every set condition is evaluated,
        // even once the outcome is clear.
        if (mConditions[i].Evaluate(script) != (mNot[i] != 0)) ++passed;
    }
    // With nothing set, the test passes.
    if (set == 0) return true;
    if (mAndOr == 0) return passed == set;
    if (mAndOr == 1) return passed > 0;
    return false;
}

namespace {

void ConditionTexts(const CBaseCmd& command, std::vector<std::string_view>& out) {
    for (const CCondition& condition : static_cast<const ConditionTestCmd&>(command).mConditions) {
        if (!condition.IsSet()) continue;
        checks::AppendNonEmpty(out, condition.mExp1);
        if (condition.HasSecondOperand()) checks::AppendNonEmpty(out, condition.mExp2);
    }
}

}  // namespace

const CommandChecks ConditionTestCmd::kChecks{{}, &ConditionTexts, nullptr};

}  // namespace tarn
