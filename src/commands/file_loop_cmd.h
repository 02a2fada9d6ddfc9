#pragma once

#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Runs its children for each matching file or folder, or for each volume.
class CFileLoopCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    enum Mode : int32_t { MODE_FILES = 0, MODE_FOLDERS = 1, MODE_VOLUMES = 2 };

    CFileLoopCmd() : CBaseCmd(1, 1, 4) {}

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Floop"; }
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    int32_t mMode = MODE_FILES;
    std::string mFileSpec;  // empty: every item
    std::string mFolder;    // empty: the current folder
    int32_t mSubFolders = 0;
    std::string mVariable;

  private:
    // `prefix` is the path below `folder` being searched: empty, or folder
    // names each followed by '/'.
    RunStatus WalkFiles(CScript& script, const std::string& prefix, const std::string& pattern,
                        const std::string& folder);
    RunStatus WalkFolders(CScript& script, const std::string& prefix, const std::string& pattern,
                          const std::string& folder);
    RunStatus WalkItems(CScript& script, const std::string& prefix, const std::string& pattern,
                        const std::string& folder, bool folders);
    RunStatus WalkVolumes(CScript& script);
};

}  // namespace tarn
