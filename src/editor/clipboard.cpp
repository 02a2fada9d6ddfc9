#include "editor/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "model/root_cmd.h"
#include "model/script_file.h"
#include "runtime/script.h"

namespace tarn::editor {

void PutCommandOnClipboard(CBaseCmd& command) {
    CRootCmd carrier;
    carrier.mChild = &command;
    const std::string bytes = StoreRootRecord(carrier);
    carrier.mChild = nullptr;
    auto* data = new QMimeData;
    data->setData(kClipboardMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardHoldsCommands() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(kClipboardMimeType);
}

std::unique_ptr<CBaseCmd> TakeCommandFromClipboard(CVariableStore& variables) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(kClipboardMimeType)) return nullptr;
    const QByteArray bytes = data->data(kClipboardMimeType);
    LoadResult loaded = LoadRootRecord(std::string_view(bytes.constData(), bytes.size()));
    if (loaded.root == nullptr || loaded.root->mChild == nullptr) return nullptr;
    std::unique_ptr<CBaseCmd> first(loaded.root->mChild);
    loaded.root->mChild = first->mNext;  // the root destroys the rest of the chain
    if (first->mNext != nullptr) {
        first->mNext->mPrev = nullptr;
        first->mNext->mParent = loaded.root.get();
    }
    first->mNext = nullptr;
    first->mParent = nullptr;
    DeclareTreeVariables(*first, variables);
    return first;
}

}  // namespace tarn::editor
