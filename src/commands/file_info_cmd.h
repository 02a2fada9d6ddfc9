#pragma once

#include "commands/command_table.h"
#include "model/base_cmd.h"

namespace tarn {

// Reads one fact about a file, a folder or a volume into a variable.
class CFileInfoCmd : public CBaseCmd {
public:
    enum DateTime : int32_t { DATETIME_DATE = 0, DATETIME_TIME = 1, DATETIME_BOTH = 2 };
    // Usage bit of the information tables: the DateTime choice applies.
    static constexpr int32_t kUsesDateTime = 1;

    CFileInfoCmd() : CBaseCmd(0, 1, 10) {}

    // The information each tab offers: 0 files, 1 folders, others volumes.
    static CommandTable InfoTable(int32_t mode);

    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Finfo"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    int32_t mMode = 0;
    std::string mFile;
    int32_t mInfoType = 0;
    int32_t mDateTime = DATETIME_BOTH;
    std::string mVariable;
};

}  // namespace tarn
