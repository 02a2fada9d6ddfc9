#pragma once

#include "commands/command_table.h"
#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// One operation on a registry key or value.
class CRegAccessCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    enum Action : int32_t { ACTION_CREATE = 0, ACTION_DELETE = 1, ACTION_SET = 2, ACTION_GET = 3 };
    enum ValueType : int32_t { TYPE_TEXT = 0, TYPE_INTEGER = 1 };
    // Usage bits of the action tables.
    static constexpr int32_t kUsesValue = 1;
    static constexpr int32_t kUsesResultVariables = 2;

    CRegAccessCmd() : CBaseCmd(0, 1, 14) {}

    // The actions each tab offers: 0 keys, others values.
    static CommandTable ActionTable(int32_t mode);

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "RegAccess"; }
    void VisitProperties(PropertyVisitor& v) override;

    int32_t mMode = 0;  // 0 keys, 1 values
    int32_t mAction = ACTION_CREATE;
    int32_t mRoot = 0;
    std::string mItem;
    std::string mValueName;
    std::string mValue;
    int32_t mType = TYPE_TEXT;
    std::string mValueVar;
    std::string mTypeVar;
};

}  // namespace tarn
