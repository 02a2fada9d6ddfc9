#pragma once

#include "model/base_cmd.h"

namespace tarn {

struct CommandChecks;

// What Run and Execute share: a command text, whether to wait for the
// program, and the variable that receives its exit code.
class ProgramCmd : public CBaseCmd {
  public:
    void VisitProperties(PropertyVisitor& v) override;
    void DeclareVariables(CVariableStore& store) const override;

    std::string mCommand;
    std::string mVariable;
    int32_t mWait = 1;

  protected:
    explicit ProgramCmd(int32_t image) : CBaseCmd(0, 1, image) {}

    // Sets the exit-code variable, when there is one, to "0" before a start.
    void ResetExitCode(CScript& script) const;
    // A dry run's stand-in for a start: says what `action` would do; an
    // exit code that a later command may read is taken as 0.
    RunStatus WouldStart(CScript& script, const std::string& action) const;
    // Waits for the started program and stores its exit code, or, when
    // Wait is 0, lets it run on. A system error naming `shown` when the exit
    // code cannot be read, a user abort when the user ended the program.
    // Either way the program ran: a change that `action` names.
    RunStatus AwaitProgram(CScript& script, int64_t process, const std::string& action,
                           const std::string& shown) const;
};

// Starts a program with a command line.
class CRunCmd : public ProgramCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CRunCmd() : ProgramCmd(7) {}

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override;
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Run"; }
};

// Runs a typed shell script from a temporary file.
class CExecuteCmd : public ProgramCmd {
  public:
    // What the checks without running know of it.
    static const CommandChecks kChecks;

    CExecuteCmd() : ProgramCmd(16) {}

    RunStatus Execute(CScript& script) override;
    std::string GetLabel() const override { return "Execute command script"; }
    int32_t EditProperties() override;
    std::string_view Tag() const override { return "Execute"; }
};

}  // namespace tarn
