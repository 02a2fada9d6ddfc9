#pragma once

#include <array>

#include "commands/command_table.h"
#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// One operation on a file, a folder or a volume.
class CFileActionCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    enum Action : int32_t {
        ACTION_COPY = 0,
        ACTION_APPEND = 1,
        ACTION_MOVE = 2,
        ACTION_DELETE = 3,
        ACTION_TOUCH = 4,
        ACTION_SET_ATTRIBUTES = 5,
        ACTION_SET_LABEL = 6,
        ACTION_CREATE = 7,
        ACTION_SET_CURRENT_FOLDER = 9,
    };
    // Expanded sources and destinations may be this long, no longer.
    static constexpr size_t kMaxPathLength = 260;
    // Append moves the bytes through one buffer of this size.
    static constexpr size_t kAppendBufferSize = 100'000;
    // Set Label uses this many characters of the destination.
    static constexpr size_t kLabelLength = 11;
    // Usage bits of the action tables.
    static constexpr int32_t kUsesDestination = 1;
    static constexpr int32_t kUsesAttributes = 2;

    CFileActionCmd() : CBaseCmd(0, 1, 3) {}

    // The actions each tab offers: files, folders, volumes.
    static CommandTable ActionTable(int32_t mode);

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "File"; }
    void VisitProperties(PropertyVisitor& v) override;

    // The attribute word Set Attributes writes for one read as `attributes`:
    // each attribute whose update flag is 1 set or cleared by its value,
    // then 0x80 (normal) alone when no other bit is left, else without it.
    uint32_t ApplyAttributeUpdates(uint32_t attributes) const;

    int32_t mMode = 0;  // 0 files, 1 folders, 2 volumes
    int32_t mAction = ACTION_COPY;
    int32_t mArchive = 0;
    std::string mDest;
    int32_t mHidden = 0;
    int32_t mReadOnly = 0;
    std::string mSource;
    int32_t mSystem = 0;
    int32_t mUpdateArchive = 0;
    int32_t mUpdateHidden = 0;
    int32_t mUpdateReadOnly = 0;
    int32_t mUpdateSystem = 0;

  private:
    RunStatus Append(CScript& script, const std::string& source, const std::string& dest);
};

}  // namespace tarn
