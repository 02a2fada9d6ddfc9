#include "commands/sys_info_cmd.h"

#include <array>

#include "commands/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {
constexpr const char* kBytes = "Number of Bytes";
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
}  // namespace

CommandTable CSysInfoCmd::InfoTable() { return kSystemInfo; }

std::string CSysInfoCmd::GetLabel() const {
    return "Get " + DisplayForm(RowOrFirst(kSystemInfo, mInfoType).name) + " information";
}

int32_t CSysInfoCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CSysInfoCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("InfoType", mInfoType);
    v.Text("Variable", mVariable);
}

void CSysInfoCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

}  // namespace tarn
