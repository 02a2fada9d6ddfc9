#pragma once

#include "model/base_cmd.h"

namespace tarn {

// What Run and Execute share: a command text, whether to wait for the
// program, and the variable that receives its exit code.
class CProgramCmd : public CBaseCmd {
public:
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    std::string mCommand;
    std::string mVariable;
    int32_t mWait = 1;

protected:
    explicit CProgramCmd(int32_t image) : CBaseCmd(0, 1, image) {}
};

// Starts a program with a command line.
class CRunCmd : public CProgramCmd {
public:
    CRunCmd() : CProgramCmd(7) {}

    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Run"; }
};

// Runs a typed shell script from a temporary file.
class CExecuteCmd : public CProgramCmd {
public:
    CExecuteCmd() : CProgramCmd(16) {}

    std::string GetLabel() const override { return "Execute command script"; }
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Execute"; }
};

}  // namespace tarn
