#pragma once

#include "model/base_cmd.h"

namespace tarn {

// Ends the whole run, subject to the script's Exit policy. No properties.
class CExitCmd : public CBaseCmd {
  public:
    CExitCmd() : CBaseCmd(0, 1, 9) {}

    std::string GetLabel() const override { return "Exit"; }
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Exit"; }
};

}  // namespace tarn
