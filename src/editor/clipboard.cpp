/*
 * Turns a command into clipboard data and back. Both directions use the record of a whole root, so
 * the command is hung below a temporary root for writing and cut loose from the loaded root after
 * reading. The data carries two forms: the record under its own MIME type, the only one read back
 * here, and JSON as plain text.
 */
#include "editor/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "model/root_cmd.h"
#include "model/script_file.h"
#include "runtime/script.h"

namespace tarn::editor {

QMimeData* CommandMimeData(CBaseCmd& command) {
    // The command stands in for the first child of a carrier root while the
    // record is written; its own links are put back afterwards.
    CRootCmd carrier;
    // Only this command's own links are changed; its neighbours and parent keep pointing to it
    // throughout, so restoring these three repairs the tree.
    CBaseCmd* const prev = command.mPrev;
    CBaseCmd* const parent = command.mParent;
    CBaseCmd* const next = command.mNext;
    carrier.mChild = &command;
    command.mPrev = nullptr;
    command.mParent = &carrier;
    // mNext is still set at this point, so the commands after this one can be reached from the
    // carrier. CommandFromMimeData keeps only the first.
    const std::string bytes = StoreRootRecord(carrier);
    // Other programs get the JSON of the command alone.
    command.mNext = nullptr;
    const std::string json = ExportScriptJson(carrier);
    // The carrier must let go of the command before it is destroyed, as a root destroys its
    // children.
    carrier.mChild = nullptr;
    command.mPrev = prev;
    command.mParent = parent;
    command.mNext = next;
    auto* data = new QMimeData;
    data->setData(kClipboardMimeType,
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(QString::fromStdString(json));
    return data;
}

void PutCommandOnClipboard(CBaseCmd& command) {
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(CommandMimeData(command));
}

bool ClipboardHoldsCommands() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(kClipboardMimeType);
}

std::unique_ptr<CBaseCmd> TakeCommandFromClipboard(CVariableStore& variables) {
    return CommandFromMimeData(QGuiApplication::clipboard()->mimeData(), variables);
}

std::unique_ptr<CBaseCmd> CommandFromMimeData(const QMimeData* data, CVariableStore& variables) {
    // The clipboard can be empty or hold another program's data.
    if (data == nullptr || !data->hasFormat(kClipboardMimeType)) return nullptr;
    const QByteArray bytes = data->data(kClipboardMimeType);
    LoadResult loaded =
        LoadRootRecord(std::string_view(bytes.constData(), bytes.size()), CreateCommand);
    if (loaded.root == nullptr || loaded.root->mChild == nullptr) return nullptr;
    // From here until the next line both this pointer and the root own the command, so nothing may
    // return in between.
    std::unique_ptr<CBaseCmd> first(loaded.root->mChild);
    loaded.root->mChild = first->mNext;  // the root destroys the rest of the chain
    if (first->mNext != nullptr) {
        // The next command becomes the first child, which has no predecessor and points to the
        // root.
        first->mNext->mPrev = nullptr;
        first->mNext->mParent = loaded.root.get();
    }
    first->mNext = nullptr;
    first->mParent = nullptr;
    // Done once the links are cut, so that the siblings discarded with the root cannot be reached
    // from here.
    DeclareTreeVariables(*first, variables);
    return first;
}

}  // namespace tarn::editor
