#include "commands/file_action_cmd.h"

#include <algorithm>
#include <memory>
#include <span>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/item_message.h"
#include "model/command_editor.h"
#include "platform/dos_attributes.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/volumes.h"
#include "runtime/display_form.h"
#include "runtime/script.h"

namespace tarn {

namespace {

using C = CFileActionCmd;

// The named rows stand in both the file and the folder table, so a change to one shows in both.
constexpr TableRow kCopy{C::ACTION_COPY, "Copy", "Copy source item to destination", "",
                         C::kUsesDestination};
constexpr TableRow kMove{C::ACTION_MOVE, "Move", "Move source item to destination", "",
                         C::kUsesDestination};
constexpr TableRow kDelete{C::ACTION_DELETE, "Delete", "Delete source item", "", 0};
constexpr TableRow kSetAttributes{C::ACTION_SET_ATTRIBUTES, "Set Attributes",
                                  "Set attributes of source item", "", C::kUsesAttributes};

constexpr std::array kFileActions{
    kCopy,
    TableRow{C::ACTION_APPEND, "Append", "Append source item to destination", "",
             C::kUsesDestination},
    kMove,
    kDelete,
    TableRow{C::ACTION_TOUCH, "Touch", "Set last accessed time of source item", "", 0},
    kSetAttributes,
};

constexpr std::array kFolderActions{
    kCopy,
    kMove,
    kDelete,
    TableRow{C::ACTION_CREATE, "Create", "Create a new folder", "", 0},
    kSetAttributes,
    TableRow{C::ACTION_SET_CURRENT_FOLDER, "Set Current Folder",
             "Set source folder as the current folder", "", 0},
};

// The new label is held in mDest, hence the destination bit.
constexpr std::array kVolumeActions{
    TableRow{C::ACTION_SET_LABEL, "Set Label", "Set the volume label", "", C::kUsesDestination},
};

// ---- Running

// An action that succeeds or fails as one platform call, the message of its
// failure, which names the source, and what a dry run checks in its place:
// what the call would refuse before it changes anything (none for the
// action that a dry run performs).
struct ItemAction {
    int32_t action;
    const char* failure;
    bool (*perform)(const C& cmd, const std::string& source, const std::string& dest);
    bool (*check)(const C& cmd, const std::string& source, const std::string& dest);
};

// Listed for files and for folders; the platform call is not told which mode was chosen.
bool CopyItem(const C&, const std::string& source, const std::string& dest) {
    return platform::Files().Copy(source, dest);
}

bool MoveItem(const C&, const std::string& source, const std::string& dest) {
    return platform::Files().Move(source, dest);
}

bool DeleteFile(const C&, const std::string& source, const std::string&) {
    return platform::Files().DeleteFile(source);
}

// Opened for writing, created when missing, and closed unwritten.
bool TouchFile(const C&, const std::string& source, const std::string&) {
    // Append mode keeps the content already there. The result of Close counts too, so a failure
    // that shows only on closing is still reported.
    const std::unique_ptr<platform::FileHandle> file =
        platform::Files().OpenForWriting(source, platform::WriteMode::Append);
    return file != nullptr && file->Close();
}

bool SetAttributes(const C& cmd, const std::string& source, const std::string&) {
    platform::FileSystem& files = platform::Files();
    uint32_t attributes = 0;
    // The word is written as a whole, so it is read first to carry over the attributes that are
    // not being updated. A failed read skips the write.
    return files.GetAttributes(source, attributes) &&
           files.SetAttributes(source, cmd.ApplyAttributeUpdates(attributes));
}

bool DeleteFolder(const C&, const std::string& source, const std::string&) {
    return platform::Files().DeleteFolder(source);
}

bool CreateFolder(const C&, const std::string& source, const std::string&) {
    return platform::Files().CreateFolder(source);
}

bool SetCurrentFolder(const C&, const std::string& source, const std::string&) {
    return platform::Files().SetCurrentFolder(source);
}

bool SetLabel(const C&, const std::string& source, const std::string& dest) {
    // A longer text is cut, not refused: "BACKUP-DRIVE-1" becomes "BACKUP-DRIV". A shorter one is
    // used whole.
    return platform::MountedVolumes().SetLabel(source, dest.substr(0, C::kLabelLength));
}

bool CheckCopy(const C&, const std::string& source, const std::string& dest) {
    return platform::Files().CheckCopy(source, dest);
}

bool CheckMove(const C&, const std::string& source, const std::string& dest) {
    return platform::Files().CheckMove(source, dest);
}

bool CheckDeleteFile(const C&, const std::string& source, const std::string&) {
    return platform::Files().CheckDeleteFile(source);
}

bool CheckTouch(const C&, const std::string& source, const std::string&) {
    return platform::Files().CheckOpenForWriting(source);
}

// The attributes are read before anything is set.
bool CheckSetAttributes(const C&, const std::string& source, const std::string&) {
    uint32_t attributes = 0;
    return platform::Files().GetAttributes(source, attributes);
}

bool CheckDeleteFolder(const C&, const std::string& source, const std::string&) {
    return platform::Files().CheckDeleteFolder(source);
}

bool CheckCreateFolder(const C&, const std::string& source, const std::string&) {
    return platform::Files().CheckCreateFolder(source);
}

bool CheckSetLabel(const C&, const std::string& source, const std::string&) {
    return platform::MountedVolumes().CheckSetLabel(source);
}

constexpr std::array kFileItemActions{
    ItemAction{C::ACTION_COPY, "Failed to copy file %s", CopyItem, CheckCopy},
    ItemAction{C::ACTION_MOVE, "Failed to move file %s", MoveItem, CheckMove},
    ItemAction{C::ACTION_DELETE, "Failed to delete file %s", DeleteFile, CheckDeleteFile},
    ItemAction{C::ACTION_TOUCH, "Failed to touch file %s", TouchFile, CheckTouch},
    ItemAction{C::ACTION_SET_ATTRIBUTES, "Failed to set file attributes %s", SetAttributes,
               CheckSetAttributes},
};

constexpr std::array kFolderItemActions{
    ItemAction{C::ACTION_COPY, "Failed to copy folder %s", CopyItem, CheckCopy},
    ItemAction{C::ACTION_MOVE, "Failed to move folder %s", MoveItem, CheckMove},
    ItemAction{C::ACTION_DELETE, "Failed to delete folder %s", DeleteFolder, CheckDeleteFolder},
    ItemAction{C::ACTION_SET_ATTRIBUTES, "Failed to set folder attributes %s", SetAttributes,
               CheckSetAttributes},
    ItemAction{C::ACTION_CREATE, "Failed to create folder %s", CreateFolder, CheckCreateFolder},
    ItemAction{C::ACTION_SET_CURRENT_FOLDER, "Failed to set current folder to folder %s",
               SetCurrentFolder, nullptr},
};

constexpr std::array kVolumeItemActions{
    ItemAction{C::ACTION_SET_LABEL, "Failed to set label for %s volume", SetLabel, CheckSetLabel},
};

// The actions that a dry run performs: they change nothing but the run's
// own folder, which later relative paths need.
bool ActsInDryRun(int32_t mode, int32_t action) {
    return mode == 1 && action == C::ACTION_SET_CURRENT_FOLDER;
}

// What a dry run says instead of acting, with the expanded paths.
std::string WouldText(int32_t mode, int32_t action, const std::string& source,
                      const std::string& dest) {
    // Modes other than 0 and 1 read as a volume. Mode 1 with Delete gives "Delete folder "
    // followed by the source's display form.
    const std::string item = std::string(mode == 0   ? "file "
                                         : mode == 1 ? "folder "
                                                     : "volume ") +
                             DisplayForm(source);
    switch (action) {
        case C::ACTION_COPY:
            return "Copy " + item + " to " + DisplayForm(dest);
        case C::ACTION_APPEND:
            return "Append " + item + " to " + DisplayForm(dest);
        case C::ACTION_MOVE:
            return "Move " + item + " to " + DisplayForm(dest);
        case C::ACTION_DELETE:
            return "Delete " + item;
        case C::ACTION_TOUCH:
            return "Touch " + item;
        case C::ACTION_SET_ATTRIBUTES:
            return "Set the attributes of " + item;
        case C::ACTION_SET_LABEL:
            // Cut to the same length as in SetLabel, so the text shows the label that would be
            // written.
            return "Set the label of " + item + " to " +
                   DisplayForm(dest.substr(0, C::kLabelLength));
        case C::ACTION_CREATE:
            return "Create " + item;
        // Set Current Folder has no text, since ActsInDryRun sends it to its real call.
        default:
            return {};
    }
}

bool Exists(const std::string& path) {
    uint32_t attributes = 0;
    return platform::Files().GetAttributes(path, attributes);
}

// Where a copy or a move puts the item: into `dest` when that is a folder.
std::string CopyTarget(const std::string& source, const std::string& dest) {
    uint32_t attributes = 0;
    if (!platform::Files().GetAttributes(dest, attributes) ||
        (attributes & platform::ATTR_DIRECTORY) == 0) {
        return dest;
    }
    const size_t end = source.find_last_not_of('/');
    const size_t start = source.find_last_of('/', end);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return dest + "/" + source.substr(from, end == std::string::npos ? 0 : end + 1 - from);
}

// Acts as `row` says and records the change. A copy or a move that fails
// after it made its target (a folder copied in part, a move across file
// systems whose source could not all be removed) changed something too.
bool PerformAndRecord(const C& cmd, CScript& script, const ItemAction& row,
                      const std::string& source, const std::string& dest) {
    if (ActsInDryRun(cmd.mMode, row.action)) return row.perform(cmd, source, dest);
    const bool copies = row.action == C::ACTION_COPY || row.action == C::ACTION_MOVE;
    const std::string target = copies ? CopyTarget(source, dest) : std::string();
    const bool targetExisted = copies && Exists(target);
    const bool done = row.perform(cmd, source, dest);
    // The failure's report names the action's error, not the look after it.
    const int error = platform::LastError();
    if (done || (copies && !targetExisted && Exists(target))) {
        script.Changed(WouldText(cmd.mMode, row.action, source, dest), cmd, done);
    }
    platform::SetLastError(error);
    return done;
}

std::span<const ItemAction> ItemActions(int32_t mode) {
    switch (mode) {
        case 0:
            return kFileItemActions;
        case 1:
            return kFolderItemActions;
        case 2:
            return kVolumeItemActions;
        default:
            // No rows for an unknown mode, so Execute finds nothing to do and returns RUN_OK.
            // ActionTable differs: it falls back to the volume table.
            return {};
    }
}

// Ties an attribute bit to its two fields through member pointers, so that one loop in
// ApplyAttributeUpdates handles them all.
struct AttributeUpdate {
    int32_t C::*update;
    int32_t C::*value;
    uint32_t bit;
};

constexpr std::array kAttributeUpdates{
    AttributeUpdate{&C::mUpdateHidden, &C::mHidden, platform::ATTR_HIDDEN},
    AttributeUpdate{&C::mUpdateSystem, &C::mSystem, platform::ATTR_SYSTEM},
    AttributeUpdate{&C::mUpdateReadOnly, &C::mReadOnly, platform::ATTR_READONLY},
    AttributeUpdate{&C::mUpdateArchive, &C::mArchive, platform::ATTR_ARCHIVE},
};

}  // namespace

CommandTable CFileActionCmd::ActionTable(int32_t mode) {
    switch (mode) {
        case 0:
            return kFileActions;
        case 1:
            return kFolderActions;
        default:
            return kVolumeActions;
    }
}

// Works from the fields as typed, before any expansion, and ignores the mode; WouldText is given
// expanded paths. An unknown action gives an empty label.
std::string CFileActionCmd::GetLabel() const {
    const std::string source = DisplayForm(mSource);
    switch (mAction) {
        case ACTION_COPY:
            return "Copy " + source + " to " + DisplayForm(mDest);
        case ACTION_APPEND:
            return "Append " + source + " to " + DisplayForm(mDest);
        case ACTION_MOVE:
            return "Move " + source + " to " + DisplayForm(mDest);
        case ACTION_DELETE:
            return "Delete " + source;
        case ACTION_TOUCH:
            return "Touch " + source;
        case ACTION_SET_ATTRIBUTES:
            return "Set " + source + " attributes";
        case ACTION_SET_LABEL:
            return "Set " + source + " label to " + DisplayForm(mDest);
        case ACTION_CREATE:
            return "Create " + source;
        case ACTION_SET_CURRENT_FOLDER:
            return "Set current folder to " + source;
        default:
            return {};
    }
}

int32_t CFileActionCmd::EditProperties() { return EditWithInstalledEditor(*this); }

// Hands each data field of the class to the visitor under a name. A field added to the class must
// be added here too, or visitors will not see it.
void CFileActionCmd::VisitProperties(PropertyVisitor& v) {
    v.Word("Action", mAction);
    v.Word("Archive", mArchive);
    v.Text("Dest", mDest);
    v.Word("Hidden", mHidden);
    v.Word("ReadOnly", mReadOnly);
    v.Text("Source", mSource);
    v.Word("System", mSystem);
    v.Word("UpdateArchive", mUpdateArchive);
    v.Word("UpdateHidden", mUpdateHidden);
    v.Word("UpdateReadOnly", mUpdateReadOnly);
    v.Word("UpdateSystem", mUpdateSystem);
    v.Word("Mode", mMode);
}

uint32_t CFileActionCmd::ApplyAttributeUpdates(uint32_t attributes) const {
    for (const AttributeUpdate& u : kAttributeUpdates) {
        // Only an update flag of exactly 1 counts; with another value the bit stays as it was
        // read.
        if (this->*u.update != 1) continue;
        // A nonzero value sets the bit and zero clears it.
        attributes = this->*u.value != 0 ? attributes | u.bit : attributes & ~u.bit;
    }
    // Normal stands only by itself. Clearing read-only on a file that has no other attribute
    // leaves 0, which becomes ATTR_NORMAL; setting hidden on a normal file gives normal plus
    // hidden, and the last line then drops normal.
    if (attributes == 0 || attributes == platform::ATTR_NORMAL) return platform::ATTR_NORMAL;
    return attributes & ~platform::ATTR_NORMAL;
}

RunStatus CFileActionCmd::Execute(CScript& script) {
    const std::string source = script.ExpandText(mSource);
    const std::string dest = script.ExpandText(mDest);
    if (source.empty()) return script.ScriptErrorStatus("Source name cannot be blank", *this);
    if (source.size() > kMaxPathLength) {
        return script.ScriptErrorStatus("Source name is too long", *this);
    }
    if (dest.size() > kMaxPathLength) {
        return script.ScriptErrorStatus("Destination name is too long", *this);
    }
    if (mMode == 0 && mAction == ACTION_APPEND) return Append(script, source, dest);
    for (const ItemAction& row : ItemActions(mMode)) {
        if (row.action != mAction) continue;
        if (script.DryRun() && !ActsInDryRun(mMode, mAction)) {
            if (row.check(*this, source, dest)) {
                script.Would(WouldText(mMode, mAction, source, dest), *this);
                return RUN_OK;
            }
        } else if (PerformAndRecord(*this, script, row, source, dest)) {
            return RUN_OK;
        }
        return script.SystemErrorStatus(ItemMessage(row.failure, source), *this, 0);
    }
    return RUN_OK;
}

// Streams the source to the end of the destination through one fixed
// buffer. A failure closes both files and frees the buffer before it is
// reported; what was appended so far stays.
RunStatus CFileActionCmd::Append(CScript& script, const std::string& source,
                                 const std::string& dest) {
    platform::FileSystem& files = platform::Files();
    std::unique_ptr<platform::FileHandle> in = files.OpenForReading(source);
    if (in == nullptr) {
        return script.SystemErrorStatus(
            ItemMessage("Failed to append %s, could not open source", source), *this, 0);
    }
    constexpr const char* kCannotOpen = "Failed to append to %s, could not open destination";
    if (script.DryRun()) {
        in.reset();
        if (!files.CheckOpenForWriting(dest)) {
            return script.SystemErrorStatus(ItemMessage(kCannotOpen, dest), *this, 0);
        }
        script.Would(WouldText(mMode, mAction, source, dest), *this);
        return RUN_OK;
    }
    std::unique_ptr<platform::FileHandle> out =
        files.OpenForWriting(dest, platform::WriteMode::Append);
    if (out == nullptr) {
        in.reset();
        return script.SystemErrorStatus(ItemMessage(kCannotOpen, dest), *this, 0);
    }
    const std::string action = WouldText(mMode, mAction, source, dest);
    bool appended = false;
    std::unique_ptr<char[]> buffer;
    const auto fail = [&](const char* format, const std::string& item) {
        buffer.reset();
        in.reset();
        out.reset();
        if (appended) script.Changed(action, *this, false);
        return script.SystemErrorStatus(ItemMessage(format, item), *this, 0);
    };
    constexpr const char* kCannotRead = "Failed to append %s, could not read";
    constexpr const char* kCannotWrite = "Failed to append to %s, could not write";

    uint64_t remaining = 0;
    if (!in->Size(remaining)) return fail(kCannotRead, source);
    buffer = std::make_unique_for_overwrite<char[]>(kAppendBufferSize);
    while (remaining > 0) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(remaining, kAppendBufferSize));
        remaining -= chunk;
        size_t got = 0;
        if (!in->Read(buffer.get(), chunk, got)) return fail(kCannotRead, source);
        // A failing write may have written a part.
        appended = true;
        if (!out->Write(std::string_view(buffer.get(), got))) return fail(kCannotWrite, dest);
        if (got < chunk) break;  // the source became shorter while it was read
    }
    buffer.reset();
    in.reset();
    if (!out->Close()) return fail(kCannotWrite, dest);
    script.Changed(action, *this);
    return RUN_OK;
}

namespace {

constexpr FieldCheck kFileActionFields[] = {
    checks::Check<&CFileActionCmd::mSource>(kFileActionSourceRule)};

void FileActionTexts(const CBaseCmd& command, std::vector<std::string_view>& out) {
    const auto& file = static_cast<const CFileActionCmd&>(command);
    checks::AppendNonEmpty(out, file.mSource);
    if (checks::ActionUses(CFileActionCmd::ActionTable(file.mMode), file.mAction,
                           CFileActionCmd::kUsesDestination)) {
        checks::AppendNonEmpty(out, file.mDest);
    }
}

}  // namespace

const CommandChecks CFileActionCmd::kChecks{kFileActionFields, &FileActionTexts, nullptr};

}  // namespace tarn
