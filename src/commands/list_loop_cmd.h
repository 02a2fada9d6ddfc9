#pragma once

#include "model/base_cmd.h"
#include "runtime/variable_store.h"

namespace tarn {

struct CommandChecks;

// Runs its children once for each line of a typed list.
class CListLoopCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CListLoopCmd() : CBaseCmd(1, 1, 6) {}

    std::string GetLabel() const override { return "For all items in list"; }
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Lloop"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    std::string mList;  // one value per line, lines broken by CR and LF
    std::string mVariable;

  private:
    VariableRef mVariableRef;  // where mVariable is in the running script's store
};

}  // namespace tarn
