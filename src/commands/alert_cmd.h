#pragma once

#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// Shows a message box and keeps the answer.
class CAlertCmd : public CBaseCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    // These numbers are the "Type" property and also index the label's words, so their order must
    // stay as it is.
    enum Type : int32_t { TYPE_INFORMATION, TYPE_WARNING, TYPE_ERROR, TYPE_QUESTION, TYPE_NONE };
    enum Buttons : int32_t { BUTTONS_OK, BUTTONS_OK_CANCEL, BUTTONS_YES_NO, BUTTONS_YES_NO_CANCEL };

    CAlertCmd() : CBaseCmd(0, 1, 1) {}

    std::string GetLabel() const override;
    RunStatus Execute(CScript& script) override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Alert"; }
    void VisitProperties(PropertyVisitor& v) override;
    // Older files say "ShowCancel" instead of "Buttons".
    bool ReadLegacyPair(std::string_view name, Archive& ar) override;

    std::string mTitle = "Tarn";
    std::string mMessage;
    int32_t mType = TYPE_INFORMATION;
    int32_t mButtons = BUTTONS_OK;
    std::string mVariable;
    // Nonzero lets a Cancel answer end the run.
    int32_t mAutoCancel = 1;
};

}  // namespace tarn
