#pragma once

#include "commands/condition_test_cmd.h"

namespace tarn {

// Runs its children for as long as its test passes, testing first.
class CWhileCmd : public ConditionTestCmd {
  public:
    CWhileCmd() : ConditionTestCmd(12, "While") {}

    RunStatus Execute(CScript& script) override;

    int32_t EditProperties() override;
    std::string_view Tag() const override { return "While"; }
};

}  // namespace tarn
