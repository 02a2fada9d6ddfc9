#pragma once

#include "commands/command_table.h"
#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Reads one fact about a file, a folder or a volume into a variable.
class CFileInfoCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    enum DateTime : int32_t { DATETIME_DATE = 0, DATETIME_TIME = 1, DATETIME_BOTH = 2 };
    enum Info : int32_t {
        INFO_READ_ONLY = 0,
        INFO_HIDDEN = 1,
        INFO_SYSTEM = 2,
        INFO_ARCHIVE = 3,
        INFO_EXISTENCE = 4,
        INFO_SIZE = 5,
        INFO_ACCESS_TIME = 6,
        INFO_MODIFIED_TIME = 7,
        INFO_CREATION_TIME = 8,
        INFO_DRIVE_TYPE = 9,
        INFO_FILE_SYSTEM = 10,
        INFO_USED_SPACE = 11,
        INFO_FREE_SPACE = 12,
        INFO_SERIAL = 13,
        INFO_AGE = 14,
    };
    // Usage bit of the information tables: the DateTime choice applies.
    static constexpr int32_t kUsesDateTime = 1;

    CFileInfoCmd() : CBaseCmd(0, 1, 10) {}

    // The information each tab offers: 0 files, 1 folders, others volumes.
    static CommandTable InfoTable(int32_t mode);

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Finfo"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    // Each writes the fact named by mInfoType about the expanded `item` into
    // the empty `result`: RUN_OK, also when a failure was let pass (the
    // result then stays empty), or the status of a failure that ends the
    // script.
    virtual RunStatus GetFileInfo(CScript& script, const std::string& item, std::string& result);
    virtual RunStatus GetFolderInfo(CScript& script, const std::string& item, std::string& result);
    virtual RunStatus GetVolumeInfo(CScript& script, const std::string& item, std::string& result);

    int32_t mMode = 0;
    std::string mFile;
    int32_t mInfoType = 0;
    int32_t mDateTime = DATETIME_BOTH;
    std::string mVariable;
};

}  // namespace tarn
