#pragma once

#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Runs its children for each subkey or each value of a registry key.
class CRegLoopCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    enum Mode : int32_t { MODE_KEYS = 0, MODE_VALUES = 1 };

    CRegLoopCmd() : CBaseCmd(1, 1, 15) {}

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "RegLoop"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    int32_t mMode = MODE_KEYS;
    int32_t mRoot = 0;
    std::string mKey;  // empty: the root key itself
    int32_t mSubKeys = 0;
    std::string mVariable;

  private:
    // `relative` is empty or the walked key's path below `start`, beginning
    // with a backslash.
    RunStatus WalkKeys(CScript& script, const std::string& start, const std::string& relative);
    RunStatus WalkValues(CScript& script, const std::string& start);
};

}  // namespace tarn
