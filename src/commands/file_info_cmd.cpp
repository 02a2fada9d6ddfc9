/*
 * Looks up one fact about a file, folder or volume and stores it as text in a script variable.
 * Execute expands the item's name once, hands it to the getter for the current mode and stores the
 * getter's result only when the status is RUN_OK. The getters start from an empty result and fill
 * it only once the lookup has worked, so a failure that is let pass stores an empty value. The
 * three tables name the facts that each mode offers, and each getter handles the same codes as its
 * table, so a new fact needs both a row and a case.
 */
#include "commands/file_info_cmd.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/item_message.h"
#include "model/command_editor.h"
#include "platform/clock.h"
#include "platform/dos_attributes.h"
#include "platform/file_system.h"
#include "platform/volumes.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

using C = CFileInfoCmd;

// These are the words Truth produces, so the two must stay in step.
constexpr const char* kTruth = "true or false";
// Marks the rows whose result goes through FormatTime and so depends on mDateTime. Age also comes
// from a file time, but it is a plain number and carries no mark.
constexpr int32_t kDT = CFileInfoCmd::kUsesDateTime;

constexpr std::array kFileInfo{
    TableRow{C::INFO_ACCESS_TIME, "Access Time", "Time the file was last accessed", "Date/Time",
             kDT},
    TableRow{C::INFO_ARCHIVE, "Archive Attribute", "Is file Archive Attribute set?", kTruth, 0},
    TableRow{C::INFO_CREATION_TIME, "Creation Time", "Time the file was created", "Date/Time", kDT},
    TableRow{C::INFO_EXISTENCE, "Existence", "Does the file exist?", kTruth, 0},
    TableRow{C::INFO_HIDDEN, "Hidden Attribute", "Is file Hidden Attribute set?", kTruth, 0},
    TableRow{C::INFO_MODIFIED_TIME, "Modified Time", "Time the file was last modified", "Date/Time",
             kDT},
    TableRow{C::INFO_AGE, "Age", "Days since the file was last modified", "Number", 0},
    TableRow{C::INFO_READ_ONLY, "Read Only Attribute", "Is file ReadOnly Attribute set?", kTruth,
             0},
    TableRow{C::INFO_SIZE, "Size", "File size in bytes", "Number", 0},
    TableRow{C::INFO_SYSTEM, "System Attribute", "Is file System Attribute set?", kTruth, 0},
};

// There is no System row and no time row here, in keeping with GetFolderInfo, which leaves the
// result empty for those codes.
constexpr std::array kFolderInfo{
    TableRow{C::INFO_ARCHIVE, "Archive Attribute", "Is folder Archive Attribute set?", kTruth, 0},
    TableRow{C::INFO_EXISTENCE, "Existence", "Does the folder exist?", kTruth, 0},
    TableRow{C::INFO_HIDDEN, "Hidden Attribute", "Is folder Hidden Attribute set?", kTruth, 0},
    TableRow{C::INFO_READ_ONLY, "Read Only Attribute", "Is folder ReadOnly Attribute set?", kTruth,
             0},
    TableRow{C::INFO_AGE, "Age", "Days since the folder was last modified", "Number", 0},
};

// Size and Existence share their codes with the file table; the mode decides which getter answers
// them.
constexpr std::array kVolumeInfo{
    TableRow{C::INFO_DRIVE_TYPE, "Drive Type", "What type of drive (CR-ROM, hard drive etc)?",
             "String description", 0},
    TableRow{C::INFO_EXISTENCE, "Existence", "Does the volume exist?", kTruth, 0},
    TableRow{C::INFO_FILE_SYSTEM, "File System Type", "What type of filing system (FAT, NTFS etc)",
             "String description", 0},
    TableRow{C::INFO_FREE_SPACE, "Free space", "Space free, in bytes", "Number", 0},
    TableRow{C::INFO_SERIAL, "Serial No", "Serial number of volume", "Number", 0},
    TableRow{C::INFO_SIZE, "Size", "Volume size, in bytes", "Number", 0},
    TableRow{C::INFO_USED_SPACE, "Used space", "Space used, in bytes", "Number", 0},
};

// ---- Running

const char* Truth(bool value) { return value ? "true" : "false"; }

// The attribute bit an attribute code asks about, or 0 for other codes.
uint32_t AttributeBit(int32_t info) {
    switch (info) {
        case C::INFO_READ_ONLY:
            return platform::ATTR_READONLY;
        case C::INFO_HIDDEN:
            return platform::ATTR_HIDDEN;
        case C::INFO_SYSTEM:
            return platform::ATTR_SYSTEM;
        case C::INFO_ARCHIVE:
            return platform::ATTR_ARCHIVE;
        // Callers ask only from their attribute cases. A 0 mask would make their test come out
        // false whatever the attributes are.
        default:
            return 0;
    }
}

// These words become the variable's value, so scripts can compare against them and changing one
// changes what such scripts see. A type without a case of its own reads as "Unknown".
const char* DriveTypeName(platform::DriveType type) {
    switch (type) {
        case platform::DriveType::NoRootDir:
            return "None";
        case platform::DriveType::Removable:
            return "Removable";
        case platform::DriveType::Fixed:
            return "Fixed";
        case platform::DriveType::Network:
            return "Network";
        case platform::DriveType::CdRom:
            return "CDROM";
        case platform::DriveType::Ram:
            return "RAM";
        default:
            return "Unknown";
    }
}

std::string FormatTime(std::time_t when, int32_t dateTime) {
    // Zero stands for a time that is not known, so it must be caught before formatting, which
    // would otherwise show it as a date in 1970 or thereabouts.
    if (when == 0) return "Unknown";
    // The strftime conversions for the locale's own date, time, and both together. Any value other
    // than the date and time choices gives both.
    const char* format = dateTime == C::DATETIME_DATE   ? "%x"
                         : dateTime == C::DATETIME_TIME ? "%X"
                                                        : "%c";
    return platform::FormatLocalTime(when, format);
}

// Whole days from `when` to now, rounded down: an hour ahead is -1.
std::string DaysSince(std::time_t when) {
    constexpr int64_t kDay = 24 * 60 * 60;
    const int64_t seconds = static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(when);
    // C++ division rounds toward zero, so a negative remainder takes one more day off. 3600
    // seconds ahead gives 0 with remainder -3600, hence -1; exactly one day ahead gives -1 with
    // remainder 0 and stays -1; 90000 seconds ago gives 1.
    const int64_t days = seconds / kDay - (seconds % kDay < 0 ? 1 : 0);
    return std::to_string(days);
}

// Whether a search for the item finds it, as a search for one name does:
// any entry of that name (or matching it as a pattern) counts. A trailing
// '/' is no part of the name.
bool SearchFinds(std::string item) {
    while (item.size() > 1 && item.back() == '/') item.pop_back();
    // The root has no name to search for in a parent folder, so it is answered without a search.
    // The loop above keeps one character, so "//" also arrives here as "/".
    if (item == "/") return true;
    const std::unique_ptr<platform::FolderSearch> search = platform::Files().FindFiles(item);
    platform::SearchEntry entry;
    // One entry is enough. A search that could not be started counts as finding nothing, not as an
    // error.
    return search != nullptr && search->Next(entry);
}

}  // namespace

// Every mode other than 0 and 1 gets the volume table, while Execute does nothing for a mode above
// 2 or below 0.
CommandTable CFileInfoCmd::InfoTable(int32_t mode) {
    switch (mode) {
        case 0:
            return kFileInfo;
        case 1:
            return kFolderInfo;
        default:
            return kVolumeInfo;
    }
}

std::string CFileInfoCmd::GetLabel() const {
    // The label shows the file text as typed, with its references unexpanded, since it must also
    // make sense when no script is running.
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

RunStatus CFileInfoCmd::Execute(CScript& script) {
    const std::string item = script.ExpandText(mFile);
    // Tested after expansion, so a name made only of references that expand to nothing is refused
    // as well.
    if (item.empty()) return script.ScriptErrorStatus("File name cannot be blank", *this);
    std::string result;
    RunStatus status = RUN_OK;
    switch (mMode) {
        case 0:
            status = GetFileInfo(script, item, result);
            break;
        case 1:
            status = GetFolderInfo(script, item, result);
            break;
        case 2:
            status = GetVolumeInfo(script, item, result);
            break;
        default:
            // Returns before SetValue, so an unknown mode leaves the variable as it was.
            return RUN_OK;
    }
    // The old value is replaced even when the result is empty, as after a failure that was let
    // pass. A status that ends the script leaves the variable alone.
    if (status == RUN_OK) script.Variables().SetValue(mVariable, result);
    return status;
}

RunStatus CFileInfoCmd::GetFileInfo(CScript& script, const std::string& item, std::string& result) {
    platform::FileSystem& files = platform::Files();
    // Failures are handed to the script, whose answer may be RUN_OK. Each use comes before result
    // is written, so nothing half done reaches the variable.
    const auto fail = [&](const char* format) {
        return script.SystemErrorStatus(ItemMessage(format, item), *this, 0);
    };
    switch (mInfoType) {
        case INFO_READ_ONLY:
        case INFO_HIDDEN:
        case INFO_SYSTEM:
        case INFO_ARCHIVE: {
            uint32_t attributes = 0;
            if (!files.GetAttributes(item, attributes)) {
                return fail("Failed to get file attributes for %s");
            }
            result = Truth((attributes & AttributeBit(mInfoType)) != 0);
            return RUN_OK;
        }
        case INFO_EXISTENCE:
            // Existence here means that the file opens for reading. A failed open is the answer
            // "false" and is not reported as an error; the temporary handle is closed at the end
            // of this statement.
            result = Truth(files.OpenForReading(item) != nullptr);
            return RUN_OK;
        case INFO_SIZE: {
            std::unique_ptr<platform::FileHandle> file = files.OpenForReading(item);
            if (file == nullptr) return fail("Could not access file %s");
            uint64_t size = 0;
            const bool known = file->Size(size);
            // The handle is closed before a failure is reported, so the file is not held open
            // while the script deals with the error.
            file.reset();
            if (!known) return fail("Could not get file size for %s");
            result = std::to_string(size);
            return RUN_OK;
        }
        case INFO_ACCESS_TIME:
        case INFO_MODIFIED_TIME:
        case INFO_CREATION_TIME:
        case INFO_AGE: {
            std::unique_ptr<platform::FileHandle> file = files.OpenForReading(item);
            if (file == nullptr) return fail("Could not access file %s");
            platform::FileTimes times;
            const bool known = file->Times(times);
            file.reset();
            if (!known) return fail("Could not access get file time for %s");
            // Age is always counted from the modified time, and mDateTime plays no part in it.
            if (mInfoType == INFO_AGE) {
                result = DaysSince(times.modified);
                return RUN_OK;
            }
            const std::time_t when = mInfoType == INFO_ACCESS_TIME     ? times.access
                                     : mInfoType == INFO_MODIFIED_TIME ? times.modified
                                                                       : times.creation;
            result = FormatTime(when, mDateTime);
            return RUN_OK;
        }
        default:
            // The result stays empty and the status is RUN_OK, so Execute stores an empty value
            // for a code that is not a file fact.
            return RUN_OK;
    }
}

RunStatus CFileInfoCmd::GetFolderInfo(CScript& script, const std::string& item,
                                      std::string& result) {
    // Both the attribute and the age lookups report failure with this one message.
    const auto fail = [&] {
        return script.SystemErrorStatus(ItemMessage("Failed to get file attributes for %s", item),
                                        *this, 0);
    };
    switch (mInfoType) {
        case INFO_READ_ONLY:
        case INFO_HIDDEN:
        case INFO_ARCHIVE: {
            uint32_t attributes = 0;
            if (!platform::Files().GetAttributes(item, attributes)) return fail();
            result = Truth((attributes & AttributeBit(mInfoType)) != 0);
            return RUN_OK;
        }
        case INFO_AGE: {
            std::time_t modified = 0;
            // The time is asked for by path, without opening the item as GetFileInfo does.
            if (!platform::Files().GetModifiedTime(item, modified)) return fail();
            result = DaysSince(modified);
            return RUN_OK;
        }
        case INFO_EXISTENCE:
            // A folder is looked for by name and not opened, so this can answer "true" for one
            // that cannot be read.
            result = Truth(SearchFinds(item));
            return RUN_OK;
        default:
            return RUN_OK;
    }
}

// The item is the volume's root as typed; sizes are 64-bit.
RunStatus CFileInfoCmd::GetVolumeInfo(CScript& script, const std::string& item,
                                      std::string& result) {
    platform::Volumes& volumes = platform::MountedVolumes();
    switch (mInfoType) {
        case INFO_EXISTENCE:
            // Any type but NoRootDir counts as existing, including one that DriveTypeName calls
            // "Unknown".
            result = Truth(volumes.TypeOf(item) != platform::DriveType::NoRootDir);
            return RUN_OK;
        case INFO_DRIVE_TYPE:
            result = DriveTypeName(volumes.TypeOf(item));
            return RUN_OK;
        case INFO_SIZE:
        case INFO_USED_SPACE:
        case INFO_FREE_SPACE: {
            platform::VolumeSpace space;
            if (!volumes.GetSpace(item, space)) {
                return script.SystemErrorStatus(
                    ItemMessage("Failed to get size information for %s", item), *this, 0);
            }
            // One query serves all three facts. With 500 bytes in total and 120 free, Size gives
            // 500, Free space 120 and Used space 380.
            const uint64_t bytes = mInfoType == INFO_SIZE ? space.totalBytes
                                   : mInfoType == INFO_FREE_SPACE
                                       ? space.freeBytes
                                       : space.totalBytes - space.freeBytes;
            result = std::to_string(bytes);
            return RUN_OK;
        }
        case INFO_FILE_SYSTEM:
        case INFO_SERIAL: {
            platform::VolumeInfo info;
            if (!volumes.GetInfo(item, info)) {
                return script.SystemErrorStatus(
                    ItemMessage("Failed to get volume information for %s", item), *this, 0);
            }
            if (mInfoType == INFO_FILE_SYSTEM) {
                result = info.fileSystem;
            } else {
                char serial[16];
                // Eight lower-case hexadecimal digits, padded with zeros and without a prefix:
                // 0x1a2b3c becomes "001a2b3c". The buffer has room for these and the ending NUL.
                std::snprintf(serial, sizeof serial, "%08x", info.serial);
                result = serial;
            }
            return RUN_OK;
        }
        default:
            return RUN_OK;
    }
}

namespace {

constexpr FieldCheck kFileInfoFields[] = {
    checks::Check<&CFileInfoCmd::mVariable>(kFileInfoVariableRule),
    checks::Check<&CFileInfoCmd::mFile>(kFileInfoItemRule)};

}  // namespace

// mFile is listed as the text that Execute expands and mVariable as the name it sets. A new field
// that Execute expands or sets belongs in the matching list.
const CommandChecks CFileInfoCmd::kChecks{kFileInfoFields, &checks::Fields<&CFileInfoCmd::mFile>,
                                          &checks::Fields<&CFileInfoCmd::mVariable>};

}  // namespace tarn
