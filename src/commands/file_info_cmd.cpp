#include "commands/file_info_cmd.h"

#include <array>

#include "commands/command_editor.h"
#include "runtime/display_form.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

constexpr const char* kTruth = "true or false";
constexpr int32_t kDT = CFileInfoCmd::kUsesDateTime;

constexpr std::array kFileInfo{
    TableRow{6, "Access Time", "Time the file was last accessed", "Date/Time", kDT},
    TableRow{3, "Archive Attribute", "Is file Archive Attribute set?", kTruth, 0},
    TableRow{8, "Creation Time", "Time the file was created", "Date/Time", kDT},
    TableRow{4, "Existence", "Does the file exist?", kTruth, 0},
    TableRow{1, "Hidden Attribute", "Is file Hidden Attribute set?", kTruth, 0},
    TableRow{7, "Modified Time", "Time the file was last modified", "Date/Time", kDT},
    TableRow{0, "Read Only Attribute", "Is file ReadOnly Attribute set?", kTruth, 0},
    TableRow{5, "Size", "File size in bytes", "Number", 0},
    TableRow{2, "System Attribute", "Is file System Attribute set?", kTruth, 0},
};

constexpr std::array kFolderInfo{
    TableRow{3, "Archive Attribute", "Is folder Archive Attribute set?", kTruth, 0},
    TableRow{4, "Existence", "Does the folder exist?", kTruth, 0},
    TableRow{1, "Hidden Attribute", "Is folder Hidden Attribute set?", kTruth, 0},
    TableRow{0, "Read Only Attribute", "Is folder ReadOnly Attribute set?", kTruth, 0},
};

constexpr std::array kVolumeInfo{
    TableRow{9, "Drive Type", "What type of drive (CR-ROM, hard drive etc)?", "String description",
             0},
    TableRow{4, "Existence", "Does the volume exist?", kTruth, 0},
    TableRow{10, "File System Type", "What type of filing system (FAT, NTFS etc)",
             "String description", 0},
    TableRow{12, "Free space", "Space free, in bytes", "Number", 0},
    TableRow{13, "Serial No", "Serial number of volume", "Number", 0},
    TableRow{5, "Size", "Volume size, in bytes", "Number", 0},
    TableRow{11, "Used space", "Space used, in bytes", "Number", 0},
};

}  // namespace

CommandTable CFileInfoCmd::InfoTable(int32_t mode) {
    switch (mode) {
        case 0: return kFileInfo;
        case 1: return kFolderInfo;
        default: return kVolumeInfo;
    }
}

std::string CFileInfoCmd::GetLabel() const {
    return "Get " + DisplayForm(RowOrFirst(InfoTable(mMode), mInfoType).name) +
           " information for " + DisplayForm(mFile);
}

int32_t CFileInfoCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CFileInfoCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("File", mFile);
    v.Word("InfoType", mInfoType);
    v.Word("DateTime", mDateTime);
    v.Word("Mode", mMode);
    v.Text("Variable", mVariable);
}

void CFileInfoCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

}  // namespace tarn
