/*
 * Turns one stored code into text and puts that text in a variable. Execute looks the code up
 * among the memory figures first and goes to a switch for processors, names and the OS version
 * only when none fits. The label takes its name from kSystemInfo by the same code, so that table,
 * kMemoryReadings and InfoCode must agree on the numbers. A failed read of the computer name or OS
 * version either ends the run or leaves an empty text, as ReportSystemError decides.
 */
#include "commands/sys_info_cmd.h"

#include <array>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/command_editor.h"
#include "platform/system_facts.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {
constexpr const char* kBytes = "Number of Bytes";
// Rows stand in order of name, not of code. The first number is the value mInfoType holds, so
// renumbering a row would change what existing commands read.
constexpr std::array kSystemInfo{
    TableRow{9, "Computer Name", "The name of the computer", "String", 0},
    TableRow{5, "Free Memory", "The amount of free physical memory in the system", kBytes, 0},
    TableRow{6, "Free Page Memory", "The amount of free page memory in the system", kBytes, 0},
    TableRow{1, "Memory", "The amount of physical memory in the system", kBytes, 0},
    TableRow{0, "No of Processors", "The number of processors in the system", "Number", 0},
    TableRow{10, "OS Version", "The name and version of the operating system", "String", 0},
    TableRow{3, "Page Memory", "The amount of page memory in the system", kBytes, 0},
    TableRow{2, "Processor", "The processor level (4 = 486, 5 = Pentium etc)", "Number", 0},
    TableRow{8, "User Name", "The name of the current logged on user", "String", 0},
};

enum InfoCode : int32_t {
    INFO_PROCESSORS = 0,
    INFO_PROCESSOR_LEVEL = 2,
    INFO_USER_NAME = 8,
    INFO_COMPUTER_NAME = 9,
    INFO_OS_VERSION = 10,
};

// Pairs a code with the MemoryFacts member that answers it, so a further memory figure needs a row
// in kMemoryReadings and no case in Execute.
struct MemoryReading {
    int32_t code;
    uint64_t platform::MemoryFacts::*figure;
};

// Codes 4 and 7 are in no table, but loaded commands may hold them.
constexpr std::array kMemoryReadings{
    MemoryReading{1, &platform::MemoryFacts::totalPhysical},
    MemoryReading{3, &platform::MemoryFacts::totalSwap},
    MemoryReading{4, &platform::MemoryFacts::totalVirtual},
    MemoryReading{5, &platform::MemoryFacts::freePhysical},
    MemoryReading{6, &platform::MemoryFacts::freeSwap},
    MemoryReading{7, &platform::MemoryFacts::freeVirtual},
};

// Null is no error: it tells Execute that the code is not a memory figure and belongs to the
// switch.
const MemoryReading* FindMemoryReading(int32_t code) {
    for (const MemoryReading& reading : kMemoryReadings) {
        if (reading.code == code) return &reading;
    }
    return nullptr;
}

}  // namespace

CommandTable CSysInfoCmd::InfoTable() { return kSystemInfo; }

std::string CSysInfoCmd::GetLabel() const {
    return "Get " + DisplayForm(RowOrFirst(kSystemInfo, mInfoType).name) + " information";
}

RunStatus CSysInfoCmd::Execute(CScript& script) {
    platform::SystemFacts& facts = platform::Facts();
    std::string result;
    // Reads a name whose failure is a system error; false when the script
    // must end.
    const auto readName = [&](bool (platform::SystemFacts::*read)(std::string&),
                              std::string_view failure) {
        if ((facts.*read)(result)) return true;
        // Drops whatever the failed read left behind, so a script that goes on gets an empty text.
        result.clear();
        return !script.ReportSystemError(failure, *this, 0);
    };
    if (const MemoryReading* reading = FindMemoryReading(mInfoType)) {
        // The figure is written as plain decimal digits without a unit: 8 GiB becomes 8589934592.
        result = std::to_string(facts.Memory().*reading->figure);
    } else {
        switch (mInfoType) {
            case INFO_PROCESSORS:
                result = std::to_string(facts.Processors());
                break;
            case INFO_PROCESSOR_LEVEL:
                result = std::to_string(facts.ProcessorLevel());
                break;
            case INFO_USER_NAME:
                // Unlike the two names below, a failure here is not reported; the fixed word
                // becomes the value.
                if (!facts.UserName(result)) result = "None";
                break;
            case INFO_COMPUTER_NAME:
                if (!readName(&platform::SystemFacts::ComputerName,
                              "Failed to get computer name")) {
                    return RUN_SYSTEM_ERROR;
                }
                break;
            case INFO_OS_VERSION:
                if (!readName(&platform::SystemFacts::OsVersion, "Failed to get OS version")) {
                    return RUN_SYSTEM_ERROR;
                }
                break;
            // A code that neither lookup knows leaves result empty and still ends in RUN_OK.
            default:
                break;
        }
    }
    // Also reached with an empty result, which then replaces the variable's earlier value. The
    // RUN_SYSTEM_ERROR returns above leave the variable as it was.
    script.Variables().SetValue(mVariable, result);
    return RUN_OK;
}

int32_t CSysInfoCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CSysInfoCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("InfoType", mInfoType);
    v.Text("Variable", mVariable);
}

void CSysInfoCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

namespace {

constexpr FieldCheck kSysInfoFields[] = {
    checks::Check<&CSysInfoCmd::mVariable>(kSysInfoVariableRule)};

}  // namespace

// The null stands where CWriteCmd lists its expanded texts: Execute expands nothing here, and
// mVariable is the name it sets.
const CommandChecks CSysInfoCmd::kChecks{kSysInfoFields, nullptr,
                                         &checks::Fields<&CSysInfoCmd::mVariable>};

}  // namespace tarn
