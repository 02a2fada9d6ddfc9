// CRootCmd: the root of every script and its script-wide settings.
#pragma once

#include <string>

#include "model/base_cmd.h"

namespace tarn {

// ErrorPolicies holds these as plain int32_t words and visitors are given the numbers, so
// renumbering changes what an existing number means.
enum Policy : int32_t {
    POLICY_TERMINATE = 0,
    POLICY_ASK = 1,
    POLICY_IGNORE = 2,
};

struct ProgressSettings {
    int32_t AutoStatus = 1;
    int32_t Progress = 1;
    int32_t Status = 1;
    std::string Caption = "Progress";
    int32_t Cancel = 1;
};

// The fields are int32_t rather than Policy, so the type does not keep out numbers beyond 0 to 2.
struct ErrorPolicies {
    int32_t UserAbort = POLICY_TERMINATE;
    int32_t ProgramError = POLICY_TERMINATE;
    int32_t SystemError = POLICY_TERMINATE;
    int32_t Exit = POLICY_TERMINATE;
};

struct VersionInfo {
    std::string Version = "Version 1.0";
    std::string Description;
};

// A new root starts with the defaults written in the structs; VisitProperties then exposes them by
// name.
class CRootCmd : public CBaseCmd {
  public:
    CRootCmd() : CBaseCmd(1, 0, 0) {}

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override;
    void VisitProperties(PropertyVisitor& visitor) override;

    ProgressSettings mProgress;
    ErrorPolicies mError;
    VersionInfo mVersion;
    int32_t mShowOkAtEnd = 1;
};

}  // namespace tarn
