#pragma once

#include "model/base_cmd.h"

namespace tarn {

// Ends the whole run, subject to the script's Exit policy: as an Exit, or,
// with mFailed set, as a failure.
class CExitCmd : public CBaseCmd {
  public:
    CExitCmd() : CBaseCmd(0, 1, 9) {}

    std::string GetLabel() const override { return mFailed != 0 ? "Exit (failed)" : "Exit"; }
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Exit"; }
    // Stored only when set, so that the files of plain Exits keep their
    // bytes; a reader that skips Exit's names reads past the pair.
    void VisitProperties(PropertyVisitor& v) override { v.OptionalWord("Failed", mFailed); }

    int32_t mFailed = 0;
};

}  // namespace tarn
