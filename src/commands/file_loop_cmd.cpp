/*
 * Runs the child commands once for each matching file or folder, or for each mounted volume, with
 * the loop variable set to the item first. Execute settles the folder and pattern once, then
 * WalkItems searches one folder and calls itself for the subfolders, while WalkVolumes goes
 * through a list of roots. Any status other than RUN_OK from the children ends the whole loop at
 * once and is passed up through every level.
 */
#include "commands/file_loop_cmd.h"

#include <memory>
#include <vector>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "model/child_loop.h"
#include "model/command_editor.h"
#include "platform/file_system.h"
#include "platform/volumes.h"
#include "runtime/display_form.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

// What the volume list may hold, counted as a list of NUL-ended roots.
constexpr size_t kVolumeListLimit = 1024;

// Folder searches can list the folder itself and its parent under these names. They are neither
// given to the children nor entered, as going into "." would search the same folder again without
// end.
bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

std::string CFileLoopCmd::GetLabel() const {
    // Empty fields are shown as the defaults that Execute puts in their place.
    const std::string where = " " + DisplayForm(mFileSpec.empty() ? "*.*" : mFileSpec) + " in " +
                              DisplayForm(mFolder.empty() ? "current folder" : mFolder);
    switch (mMode) {
        case MODE_FILES:
            return "For all files" + where;
        case MODE_FOLDERS:
            return "For all folders" + where;
        case MODE_VOLUMES:
            return "For all volumes";
        default:
            return {};
    }
}

int32_t CFileLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CFileLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("FileSpec", mFileSpec);
    v.Text("Folder", mFolder);
    v.Text("Variable", mVariable);
    v.Word("SubFolders", mSubFolders);
    v.Word("Mode", mMode);
}

void CFileLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

RunStatus CFileLoopCmd::Execute(CScript& script) {
    std::string folder = mFolder.empty() ? "." : script.ExpandText(mFolder);
    if (folder.empty() || folder.back() != '/') folder += '/';
    // Folder and pattern are expanded before the walk, so children that change a variable used in
    // them do not affect the loop under way.
    const std::string pattern = mFileSpec.empty() ? "*.*" : script.ExpandText(mFileSpec);
    switch (mMode) {
        case MODE_FILES:
            return WalkFiles(script, {}, pattern, folder);
        case MODE_FOLDERS:
            return WalkFolders(script, {}, pattern, folder);
        case MODE_VOLUMES:
            return WalkVolumes(script);
        default:
            return RUN_OK;
    }
}

RunStatus CFileLoopCmd::WalkFiles(CScript& script, const std::string& prefix,
                                  const std::string& pattern, const std::string& folder) {
    // Files and folders share one walk; the last argument tells which kind of entry is given to
    // the children.
    return WalkItems(script, prefix, pattern, folder, false);
}

RunStatus CFileLoopCmd::WalkFolders(CScript& script, const std::string& prefix,
                                    const std::string& pattern, const std::string& folder) {
    return WalkItems(script, prefix, pattern, folder, true);
}

// The matching items of one folder, then, depth first, those of each
// subfolder. A folder that cannot be searched gives no items.
RunStatus CFileLoopCmd::WalkItems(CScript& script, const std::string& prefix,
                                  const std::string& pattern, const std::string& folder,
                                  bool folders) {
    platform::FileSystem& files = platform::Files();
    platform::SearchEntry entry;
    if (const std::unique_ptr<platform::FolderSearch> search =
            files.FindFiles(folder + prefix + pattern)) {
        while (search->Next(entry)) {
            if (entry.isFolder != folders || IsDotName(entry.name)) continue;
            // The value is relative to the starting folder, which is not part of it: with prefix
            // "a/" and entry "b.txt" the children see "a/b.txt".
            script.Variables().SetValue(mVariable, prefix + entry.name);
            const RunStatus status = RunChildren(*this, script);
            if (status != RUN_OK) return status;
        }
    }
    if (mSubFolders != 1) return RUN_OK;
    // The subfolders' names are read and the folder closed before going down,
    // so that one folder is open at a time however deep the tree is.
    std::vector<std::string> subfolders;
    // A second search is needed because the pattern limits the items, not the descent: with
    // "*.txt" a subfolder "a" must still be entered. It starts after the children have run for
    // this folder, so it sees the subfolders as they left them.
    if (const std::unique_ptr<platform::FolderSearch> search =
            files.FindFiles(folder + prefix + "*.*")) {
        while (search->Next(entry)) {
            // A linked folder is not entered, so a link back up cannot make
            // the walk go round for ever.
            if (entry.isFolder && !entry.isLink && !IsDotName(entry.name)) {
                subfolders.push_back(std::move(entry.name));
            }
        }
    }
    for (const std::string& name : subfolders) {
        // The added '/' keeps the prefix ready for joining: "a/" and "b" give "a/b/". Folder and
        // pattern stay the same at every level.
        const RunStatus status = WalkItems(script, prefix + name + "/", pattern, folder, folders);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

RunStatus CFileLoopCmd::WalkVolumes(CScript& script) {
    std::vector<std::string> roots;
    if (!platform::MountedVolumes().ListRoots(roots)) {
        return script.SystemErrorStatus("Could not get list of volumes", *this, 0);
    }
    size_t listLength = 0;
    // Each root counts with its ending NUL: "/" and "/media/usb/" give 2 + 12 = 14. A total of
    // exactly the limit is accepted.
    for (const std::string& root : roots) listLength += root.size() + 1;
    if (listLength > kVolumeListLimit) {
        return script.ScriptErrorStatus("The list of volume names is too long", *this);
    }
    // The list was read in full and checked beforehand, so the children run for no volume if it is
    // refused, and volumes mounted during the loop are not visited.
    for (const std::string& root : roots) {
        // The value is the root without its final '/', except for "/" itself.
        const bool bare = root.size() > 1 && root.back() == '/';
        script.Variables().SetValue(mVariable, bare ? root.substr(0, root.size() - 1) : root);
        const RunStatus status = RunChildren(*this, script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

namespace {

// Only the variable has a rule, since an empty folder or pattern has a default.
constexpr FieldCheck kFileLoopFields[] = {
    checks::Check<&CFileLoopCmd::mVariable>(kLoopVariableRule)};

}  // namespace

const CommandChecks CFileLoopCmd::kChecks{
    kFileLoopFields, &checks::Fields<&CFileLoopCmd::mFolder, &CFileLoopCmd::mFileSpec>,
    &checks::Fields<&CFileLoopCmd::mVariable>};

}  // namespace tarn
