// Unsaved changes kept on disk while an editor runs, so that a crash, a
// signal or the end of the session loses nothing. Each running editor has
// its own file, ID.trn (the script as a save would write it), beside
// ID.json (the script's own path) and ID.lock (held while it runs), in
// $XDG_STATE_HOME/tarn/recovery (~/.local/state/tarn/recovery without it).
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class QLockFile;

namespace tarn {
class CScript;
}

namespace tarn::editor {

// What an editor that no longer runs left behind.
struct KeptChanges {
    QString script;    // the kept script file
    QString original;  // the file it belongs to; empty for a new script
    QDateTime written;
    // Held while it is offered, so that an editor starting at the same
    // time leaves it alone.
    std::shared_ptr<QLockFile> claim;
};

class RecoveryFile {
  public:
    RecoveryFile();
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Made 0700 when it is not there.
    static QString Folder();
    QString Path() const;
    // Replaces the kept changes with `script`, whose file is `original`;
    // both files are private (0600) and written atomically. Returns the
    // error text, or empty.
    QString Write(CScript& script, const QString& original);
    void Remove();

    // The changes left by editors that no longer run, newest first.
    static std::vector<KeptChanges> Left();
    static void Forget(const KeptChanges& kept);

  private:
    QString mId;
    std::unique_ptr<QLockFile> mLock;
};

}  // namespace tarn::editor
