#include "commands/program_cmd.h"

#include <optional>
#include <string>
#include <vector>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/command_editor.h"
#include "platform/cleanup_files.h"
#include "platform/command_line.h"
#include "platform/processes.h"
#include "platform/temp_files.h"
#include "platform/termination.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

// The longest command line Run passes on; the rest is cut off.
constexpr size_t kMaxCommandLine = 4096;

// Removes a script file when the command ends, unless the shell may still
// have to open it.
class ScriptFileRemoval {
  public:
    // mPath is declared before mCleanup, so it is already filled when mCleanup is built from it.
    // The parameter has been moved from by then.
    explicit ScriptFileRemoval(std::string path) : mPath(std::move(path)), mCleanup(mPath) {}
    ~ScriptFileRemoval() {
        if (!mKept) platform::TemporaryFiles().Remove(mPath);
    }
    // A copy would have its own destructor and remove the same path a second time.
    ScriptFileRemoval(const ScriptFileRemoval&) = delete;
    ScriptFileRemoval& operator=(const ScriptFileRemoval&) = delete;

    void Keep() { mKept = true; }

  private:
    std::string mPath;
    // A signal that ends the program meanwhile removes it too.
    platform::CleanupFile mCleanup;
    bool mKept = false;
};

}  // namespace

void ProgramCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("Command", mCommand);
    v.Text("Variable", mVariable);
    v.Word("Wait", mWait);
}

void ProgramCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

void ProgramCmd::ResetExitCode(CScript& script) const {
    if (!mVariable.empty()) script.Variables().SetValue(mVariable, "0");
}

RunStatus ProgramCmd::WouldStart(CScript& script, const std::string& action) const {
    script.Would(action, *this);
    if (!mVariable.empty() && mWait != 0) script.AssumeExitCode(*this);
    return RUN_OK;
}

RunStatus ProgramCmd::AwaitProgram(CScript& script, int64_t process, const std::string& action,
                                   const std::string& shown) const {
    platform::Processes& programs = platform::Programs();
    if (mWait == 0) {
        programs.Release(process);
        script.Changed(action, *this);
        return RUN_OK;
    }
    int exitCode = 0;
    RunHost* host = script.Host();
    // A program that runs for hours can be ended from the run's window.
    const platform::WaitWatch watch([host] { return host != nullptr && host->AsksToEndProgram(); });
    const bool waited = programs.Wait(process, exitCode);
    script.Changed(action, *this, waited);
    if (watch.Ended()) return script.ReportUserAbort(*this) ? RUN_USER_ABORT : RUN_OK;
    if (!waited) return script.SystemErrorStatus("Failed to get exit code for " + shown, *this, 0);
    if (!mVariable.empty()) script.Variables().SetValue(mVariable, std::to_string(exitCode));
    return RUN_OK;
}

std::string CRunCmd::GetLabel() const { return "Run " + DisplayForm(mCommand); }

int32_t CRunCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CRunCmd::Execute(CScript& script) {
    const std::string line = script.ExpandText(mCommand);
    if (line.empty()) return script.ScriptErrorStatus("Command line cannot be blank", *this);
    ResetExitCode(script);
    std::vector<std::string> words;
    int64_t process = 0;
    const bool split =
        platform::SplitCommandLine(std::string_view(line).substr(0, kMaxCommandLine), words);
    const std::string action = "Run " + DisplayForm(line);
    if (split && script.DryRun()) {
        if (!platform::Programs().CheckStart(words)) {
            return script.SystemErrorStatus("Failed to run " + DisplayForm(line), *this, 0);
        }
        return WouldStart(script, action);
    }
    if (!split || !platform::Programs().Start(words, process)) {
        return script.SystemErrorStatus("Failed to run " + DisplayForm(line), *this, 0);
    }
    return AwaitProgram(script, process, action, DisplayForm(line));
}

int32_t CExecuteCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CExecuteCmd::Execute(CScript& script) {
    const std::string text = script.ExpandText(mCommand);
    ResetExitCode(script);
    if (text.empty()) return RUN_OK;
    const std::string action = "Execute the script " + DisplayForm(text);
    // The script file is made only to be run, so a dry run can only ask
    // for the shell.
    if (script.DryRun()) {
        std::string shell;
        if (!platform::TemporaryFiles().FindInterpreter(shell)) {
            return script.SystemErrorStatus("Couldn't find command interpreter", *this, 0);
        }
        return WouldStart(script, action);
    }
    platform::TempFiles& temporaries = platform::TemporaryFiles();
    std::string path;
    platform::ScriptFileResult written;
    // The file goes once nothing will read it: after a failure or a waited
    // run. A shell left running may not have opened it yet.
    std::optional<ScriptFileRemoval> removal;
    {
        const platform::TerminationHold hold;
        written = temporaries.WriteScriptFile(text, path);
        if (written == platform::ScriptFileResult::Ok) removal.emplace(path);
    }
    switch (written) {
        case platform::ScriptFileResult::Ok:
            break;
        case platform::ScriptFileResult::CannotCreate:
            return script.SystemErrorStatus("Couldn't open temporary file", *this, 0);
        case platform::ScriptFileResult::CannotWrite:
            return script.SystemErrorStatus("Couldn't generate temporary file", *this, 0);
    }
    std::string shell;
    if (!temporaries.FindInterpreter(shell)) {
        return script.SystemErrorStatus("Couldn't find command interpreter", *this, 0);
    }
    int64_t process = 0;
    if (!platform::Programs().Start({shell, path}, process)) {
        return script.SystemErrorStatus("Failed to execute command script", *this, 0);
    }
    if (mWait == 0) removal->Keep();
    return AwaitProgram(script, process, action, DisplayForm(text));
}

namespace {

constexpr FieldCheck kRunFields[] = {checks::Check<&ProgramCmd::mVariable>(kExitCodeVariableRule),
                                     checks::Check<&ProgramCmd::mCommand>(kRunCommandRule)};
constexpr FieldCheck kExecuteFields[] = {
    checks::Check<&ProgramCmd::mVariable>(kExitCodeVariableRule)};

}  // namespace

const CommandChecks CRunCmd::kChecks{kRunFields, &checks::Fields<&ProgramCmd::mCommand>,
                                     &checks::Fields<&ProgramCmd::mVariable>};
const CommandChecks CExecuteCmd::kChecks{kExecuteFields, &checks::Fields<&ProgramCmd::mCommand>,
                                         &checks::Fields<&ProgramCmd::mVariable>};

}  // namespace tarn
