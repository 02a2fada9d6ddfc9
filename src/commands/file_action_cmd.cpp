#include "commands/file_action_cmd.h"

#include "commands/command_editor.h"
#include "runtime/display_form.h"

namespace tarn {

namespace {

using C = CFileActionCmd;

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

constexpr std::array kVolumeActions{
    TableRow{C::ACTION_SET_LABEL, "Set Label", "Set the volume label", "", C::kUsesDestination},
};

}  // namespace

CommandTable CFileActionCmd::ActionTable(int32_t mode) {
    switch (mode) {
        case 0: return kFileActions;
        case 1: return kFolderActions;
        default: return kVolumeActions;
    }
}

std::string CFileActionCmd::GetLabel() const {
    const std::string source = DisplayForm(mSource);
    switch (mAction) {
        case ACTION_COPY: return "Copy " + source + " to " + DisplayForm(mDest);
        case ACTION_APPEND: return "Append " + source + " to " + DisplayForm(mDest);
        case ACTION_MOVE: return "Move " + source + " to " + DisplayForm(mDest);
        case ACTION_DELETE: return "Delete " + source;
        case ACTION_TOUCH: return "Touch " + source;
        case ACTION_SET_ATTRIBUTES: return "Set " + source + " attributes";
        case ACTION_SET_LABEL: return "Set " + source + " label to " + DisplayForm(mDest);
        case ACTION_CREATE: return "Create " + source;
        case ACTION_SET_CURRENT_FOLDER: return "Set current folder to " + source;
        default: return {};
    }
}

int32_t CFileActionCmd::EditProperties() { return EditWithInstalledEditor(*this); }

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

}  // namespace tarn
