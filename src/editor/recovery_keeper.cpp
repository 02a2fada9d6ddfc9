/*
 * Turns the document's change signals into delayed writes of its recovery file. Each undo step or
 * modified mark restarts one single-shot timer, so a burst of edits ends in one write; a document
 * that becomes unmodified loses its file.
 */
#include "editor/recovery_keeper.h"

#include "editor/script_doc.h"

namespace tarn::editor {

RecoveryKeeper::RecoveryKeeper(CScriptDoc& doc, QObject* parent) : QObject(parent), mDoc(doc) {
    mTimer.setSingleShot(true);
    mTimer.setInterval(kDelayMs);
    connect(&mTimer, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
    connect(&mDoc.UndoStack(), &QUndoStack::indexChanged, this, &RecoveryKeeper::Changed);
    connect(&mDoc, &CScriptDoc::ModifiedChanged, this, [this](bool modified) {
        if (modified) {
            Changed();
        } else {
            mTimer.stop();
            mFile.Remove();
        }
    });
}

void RecoveryKeeper::Changed() {
    mDiscarded = false;
    // Starting a running timer restarts it: with 3000 ms, changes at 0 and 2000 ms are written at
    // 5000 ms.
    mTimer.start();
}

bool RecoveryKeeper::KeepNow() {
    mTimer.stop();
    // Nothing to keep counts as success, so false means a failed write.
    if (!mDoc.IsModified() || mDiscarded) return true;
    const QString error = mFile.Write(mDoc.Script(), mDoc.Path());
    if (error.isEmpty()) return true;
    qWarning("tarn: unsaved changes not kept: %s", qUtf8Printable(error));
    return false;
}

void RecoveryKeeper::Discard() {
    mTimer.stop();
    mDiscarded = true;
    mFile.Remove();
}

}  // namespace tarn::editor
