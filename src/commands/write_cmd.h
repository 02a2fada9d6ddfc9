#pragma once

#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Writes one expanded message to a file.
class CWriteCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CWriteCmd() : CBaseCmd(0, 1, 2) {}

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Write"; }
    void VisitProperties(PropertyVisitor& v) override;

    std::string mFile;
    std::string mMessage;
    int32_t mAppend = 0;
    // By default a line break follows the message.
    int32_t mNewline = 1;
};

}  // namespace tarn
