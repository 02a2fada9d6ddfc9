#pragma once

#include "model/base_cmd.h"

namespace tarn {

// A line of text that documents the script; does nothing when run.
class CCommentCmd : public CBaseCmd {
  public:
    CCommentCmd() : CBaseCmd(0, 1, 13) {}

    std::string GetLabel() const override { return mComment; }
    RunStatus Execute(CScript&) override { return RUN_OK; }
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Comment"; }
    void VisitProperties(PropertyVisitor& v) override { v.Text("Comment", mComment); }

    std::string mComment;
};

}  // namespace tarn
