#pragma once

#include <array>

#include "model/base_cmd.h"
#include "runtime/condition.h"

namespace tarn {

struct CommandChecks;

// What If and While share: four conditions, each with its Not flag,
// combined by all (AndOr 0) or any (AndOr 1).
class ConditionTestCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    static constexpr size_t kConditionCount = 4;

    std::string GetLabel() const override;
    void VisitProperties(PropertyVisitor& v) override;

    // True when no condition is set, or when all (AndOr 0) or any (AndOr
    // 1) of the set ones pass. Every set condition is evaluated.
    bool PassesTest(const CScript& script) const;

    std::array<CCondition, kConditionCount> mConditions;
    std::array<int32_t, kConditionCount> mNot{};
    int32_t mAndOr = 0;

  protected:
    ConditionTestCmd(int32_t image, const char* firstWord)
        : CBaseCmd(1, 1, image), mFirstWord(firstWord) {}

  private:
    const char* mFirstWord;
};

}  // namespace tarn
