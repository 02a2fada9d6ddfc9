#pragma once

#include "commands/condition_test_cmd.h"

namespace tarn {

// Runs its children once when its test passes.
class CIfCmd : public ConditionTestCmd {
  public:
    CIfCmd() : ConditionTestCmd(8, "If") {}

    RunStatus Execute(CScript& script) override;

    int32_t EditProperties() override;
    std::string_view Tag() const override { return "If"; }
};

}  // namespace tarn
