// Keeps the document's unsaved changes in its recovery file: a few seconds
// after each change, at once when asked (a signal, the end of the session),
// and not at all once the document is saved or its changes are discarded.
#pragma once

#include <QObject>
#include <QTimer>

#include "editor/recovery_file.h"

namespace tarn::editor {

class CScriptDoc;

class RecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDelayMs = 3000;

    RecoveryKeeper(CScriptDoc& doc, QObject* parent);

    const RecoveryFile& File() const { return mFile; }
    // The wait after a change before the changes are written.
    void SetDelay(int ms) { mTimer.setInterval(ms); }
    // Writes the changes now when there are any to keep; false when they
    // could not be written.
    bool KeepNow();
    // The user let the changes go: the file goes, until the next change.
    void Discard();

  private:
    void Changed();

    CScriptDoc& mDoc;
    RecoveryFile mFile;
    QTimer mTimer;
    bool mDiscarded = false;
};

}  // namespace tarn::editor
