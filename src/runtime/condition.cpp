/*
 * Decides whether a condition holds and words it for display. A condition keeps its interpretation
 * and operator as plain numbers that index one table; FindOperator checks both, so a set condition
 * with numbers outside the table gets a label without an operator name and a test that is false.
 * Evaluate expands the operands through the script, then compares them as text, as 64-bit integers
 * or by a first letter.
 */
#include "runtime/condition.h"

#include <cctype>
#include <limits>

#include "runtime/script.h"

namespace tarn {

// Positions here are the values of mInterp and mOperator, and the switches in CompareIntegers and
// Evaluate repeat them, so reordering changes what a condition means. Each count must match its
// entries: the slots after them hold null names.
const std::array<InterpretationInfo, 3> kInterpretations{{
    {"String", 2, {{{"Is Blank", false}, {"Equals", true}}}},
    {"Integer",
     6,
     {{{"Equals", true},
       {"Does Not Equal", true},
       {"Is Less Than", true},
       {"Is Greater Than", true},
       {"Is Less Than Or Equal To", true},
       {"Is Greater Than Or Equal To", true}}}},
    {"Logical", 1, {{{"Is \"True\" or \"Yes\"", false}}}},
}};

namespace {

const OperatorInfo* FindOperator(int32_t interp, int32_t op) {
    if (interp < 0 || interp >= static_cast<int32_t>(kInterpretations.size())) return nullptr;
    const InterpretationInfo& info = kInterpretations[static_cast<size_t>(interp)];
    if (op < 0 || op >= info.operatorCount) return nullptr;
    return &info.operators[static_cast<size_t>(op)];
}

bool CompareIntegers(int32_t op, int64_t a, int64_t b) {
    switch (op) {
        case 0:
            return a == b;
        case 1:
            return a != b;
        case 2:
            return a < b;
        case 3:
            return a > b;
        case 4:
            return a <= b;
        case 5:
            return a >= b;
        default:
            return false;
    }
}

// Where the digits of a number begin, past the blanks and the sign, as "%d"
// reads them.
size_t DigitsStart(const std::string& text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    return i;
}

}  // namespace

int32_t ReadInteger(const std::string& text) {
    bool negative = false;
    size_t i = DigitsStart(text, negative);
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    // Unsigned arithmetic makes an overflow wrap instead of being undefined: "4294967295" gives
    // -1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int64_t ReadInteger64(const std::string& text) {
    bool negative = false;
    size_t i = DigitsStart(text, negative);
    // The magnitude of the limit on this side: one more below zero.
    constexpr uint64_t kMaxPositive = std::numeric_limits<int64_t>::max();
    const uint64_t limit = negative ? kMaxPositive + 1 : kMaxPositive;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        // Tested before multiplying, so that value * 10 + digit cannot pass the limit or wrap.
        // With the positive limit 9223372036854775807, 922337203685477580 may take a 7 but not an
        // 8; below zero the 8 still fits.
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    // Negated while unsigned, since the magnitude 2^63 has no positive int64_t.
    return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

bool CCondition::HasSecondOperand() const {
    const OperatorInfo* info = FindOperator(mInterp, mOperator);
    return info != nullptr && info->usesExp2;
}

std::string CCondition::GetLabel() const {
    if (!IsSet()) return "<<No condition>>";
    const OperatorInfo* info = FindOperator(mInterp, mOperator);
    const bool known = mInterp >= 0 && mInterp < static_cast<int32_t>(kInterpretations.size());
    std::string label = mExp1;
    label += " (as ";
    label += known ? kInterpretations[static_cast<size_t>(mInterp)].name : "";
    label += ") ";
    label += info != nullptr ? info->name : "";
    if (info != nullptr && info->usesExp2) {
        label += ' ';
        label += mExp2;
    }
    return label;
}

bool CCondition::Evaluate(const CScript& script) const {
    // Looks at the unexpanded text: an empty first operand makes the condition true, while one
    // that expands to nothing is still tested.
    if (!IsSet()) return true;
    const std::string a = script.ExpandText(mExp1);
    const std::string b = HasSecondOperand() ? script.ExpandText(mExp2) : std::string();
    switch (mInterp) {
        case INTERP_STRING:
            if (mOperator == 0) return a.empty();
            if (mOperator == 1) return a == b;
            return false;
        case INTERP_INTEGER:
            return CompareIntegers(mOperator, ReadInteger64(a), ReadInteger64(b));
        case INTERP_LOGICAL:
            // Only the first character counts: "yellow" is true, " yes" with its leading blank is
            // not.
            return mOperator == 0 && !a.empty() &&
                   std::string_view("tTyY").find(a.front()) != std::string_view::npos;
        default:
            return false;
    }
}

void CCondition::VisitProperties(PropertyVisitor& v) {
    v.Word("Condition", mOperator);
    v.Word("Interp", mInterp);
    v.Text("Exp1", mExp1);
    v.Text("Exp2", mExp2);
}

}  // namespace tarn
