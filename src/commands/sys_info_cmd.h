#pragma once

#include "commands/command_table.h"
#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Reads one fact about the machine into a variable.
class CSysInfoCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CSysInfoCmd() : CBaseCmd(0, 1, 11) {}

    static CommandTable InfoTable();

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Sysinfo"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    // Code 0, the number of processors, has a row in the table, so a new command starts out valid.
    int32_t mInfoType = 0;
    std::string mVariable;
};

}  // namespace tarn
