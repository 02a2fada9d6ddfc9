#pragma once

#include "model/base_cmd.h"
#include "runtime/kept_expansion.h"
#include "runtime/variable_store.h"

namespace tarn {

struct CommandChecks;

// Stores an expanded text in a variable.
class CAssignCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CAssignCmd() : CBaseCmd(0, 1, 5) {}

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Assign"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    std::string mVariable;
    std::string mValue;

  private:
    VariableRef mVariableRef;  // where mVariable is in the running script's store
    KeptExpansion mValueExpansion;
};

}  // namespace tarn
