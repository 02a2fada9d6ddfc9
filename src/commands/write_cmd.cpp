/*
 * Expands the message and the file name, then writes the one to the other, or in a dry run only
 * tests whether the file can be opened. Both ways share one action text, so what a dry run
 * announces reads like what a real run reports. Failures go through the script's error calls,
 * whose status Execute returns.
 */
#include "commands/write_cmd.h"

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/command_editor.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "runtime/display_form.h"
#include "runtime/script.h"

namespace tarn {

std::string CWriteCmd::GetLabel() const { return WithDisplayForm("Write to file ", mFile); }

int32_t CWriteCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CWriteCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("File", mFile);
    v.Text("Message", mMessage);
    v.Word("Append", mAppend);
    v.Word("Newline", mNewline);
}

namespace {
constexpr const char* kCannotOpen = "Cannot open file ";
}  // namespace

RunStatus CWriteCmd::Execute(CScript& script) {
    std::string message = script.ExpandText(mMessage);
    // Added after the expansion and before the size is taken, so the line end counts in the action
    // text: "Hello" is reported as 7 bytes.
    if (mNewline != 0) message += "\r\n";
    const std::string file = script.ExpandText(mFile);
    // Tested after the expansion, because a name made of variables can turn out empty only then.
    if (file.empty()) {
        return script.ScriptErrorStatus("File name cannot be blank", *this);
    }
    const char* bytes = message.size() == 1 ? " byte to file " : " bytes to file ";
    const std::string action = std::string(mAppend != 0 ? "Append " : "Write ") +
                               std::to_string(message.size()) + bytes + DisplayForm(file);
    // This branch must return before WriteToFile, which would change the file.
    if (script.DryRun()) {
        if (!platform::Files().CheckOpenForWriting(file)) {
            return script.SystemErrorStatus(kCannotOpen + DisplayForm(file), *this, 0);
        }
        script.Would(action, *this);
        return RUN_OK;
    }
    // A result that leaves the switch must have set this first, since it is joined to the file
    // name below and a null pointer cannot be.
    const char* failure = nullptr;
    switch (platform::WriteToFile(file, message, mAppend != 0)) {
        case platform::WriteResult::Ok:
            script.Changed(action, *this);
            return RUN_OK;
        case platform::WriteResult::CannotOpen:
            failure = kCannotOpen;
            break;
        case platform::WriteResult::CannotWrite:
            // The file was opened: made, emptied or written in part.
            script.Changed(action, *this, false);
            failure = "Cannot write to file ";
            break;
    }
    return script.SystemErrorStatus(failure + DisplayForm(file), *this, 0);
}

namespace {

constexpr FieldCheck kWriteFields[] = {checks::Check<&CWriteCmd::mFile>(kWriteFileRule)};

}  // namespace

const CommandChecks CWriteCmd::kChecks{
    kWriteFields, &checks::Fields<&CWriteCmd::mFile, &CWriteCmd::mMessage>, nullptr};

}  // namespace tarn
