// CCondition: one test of an If or a While.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/property.h"

namespace tarn {

class CScript;

enum Interpretation : int32_t { INTERP_STRING = 0, INTERP_INTEGER = 1, INTERP_LOGICAL = 2 };

struct OperatorInfo {
    const char* name;
    bool usesExp2;
};

struct InterpretationInfo {
    const char* name;
    int32_t operatorCount;
    std::array<OperatorInfo, 10> operators;
};

// Indexed by interpretation; each lists its operators in index order.
extern const std::array<InterpretationInfo, 3> kInterpretations;

class CCondition : public PropertyRecord {
  public:
    bool IsSet() const { return !mExp1.empty(); }
    bool HasSecondOperand() const;
    std::string GetLabel() const;
    bool Evaluate(const CScript& script) const;
    void VisitProperties(PropertyVisitor& visitor) override;

    int32_t mOperator = 0;
    int32_t mInterp = INTERP_STRING;
    std::string mExp2;
    std::string mExp1;
};

// A text read as "%d" reads it: blanks, a sign, digits; 0 when no number.
// Numbers beyond 32 bits wrap as they do in two's complement.
int32_t ReadInteger(const std::string& text);
// The same rules into 64 bits, as conditions compare numbers: file and
// volume sizes pass 2^32. Numbers beyond 64 bits stop at the nearest limit.
int64_t ReadInteger64(const std::string& text);

}  // namespace tarn
