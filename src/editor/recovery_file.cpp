#include "editor/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <algorithm>
#include <atomic>

#include "platform/file_io.h"
#include "runtime/script_io.h"

namespace tarn::editor {

namespace {

// Drops the four characters of ".trn" and adds the suffix: "/r/4120-1.trn" with ".lock" gives
// "/r/4120-1.lock". The path must end in ".trn".
QString SidePath(const QString& script, const char* suffix) {
    return script.chopped(4) + QLatin1String(suffix);
}

// Made 0600 before the first write, so that the atomic write, which keeps
// the modes of the file it replaces, never shows the text to others.
QString MakePrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_TRUNC an earlier kept text stays whole until the atomic write replaces it.
    // O_NOFOLLOW makes the open fail when the name is a symbolic link.
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return QStringLiteral("cannot create %1").arg(path);
    // The mode given to open counts only when the file is created; this also narrows one that was
    // already there.
    const bool ok = fchmod(fd, 0600) == 0;
    close(fd);
    return ok ? QString() : QStringLiteral("cannot make %1 private").arg(path);
}

// QLockFile makes its file as the umask allows; it tells only a process
// id, but is nobody else's to read either.
bool TakeLock(QLockFile& lock, const QString& path) {
    if (!lock.tryLock(0)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

QString WritePrivately(const QString& path, const QByteArray& bytes) {
    if (QString error = MakePrivate(path); !error.isEmpty()) return error;
    return QString::fromStdString(platform::WriteFileAtomically(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size())));
}

QString WriteScriptPrivately(const QString& path, CScript& script) {
    if (QString error = MakePrivate(path); !error.isEmpty()) return error;
    return QString::fromStdString(SaveScriptFile(script, QFile::encodeName(path).toStdString()));
}

}  // namespace

RecoveryFile::RecoveryFile() {
    // Several windows of one process (the tests) each have a file.
    static std::atomic<int> made{0};
    // Process 4120 gets "4120-1" for its first object and "4120-2" for its second.
    mId = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
}

RecoveryFile::~RecoveryFile() = default;

QString RecoveryFile::Folder() {
    // A relative XDG_STATE_HOME is invalid and ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = base + QStringLiteral("/tarn/recovery");
    if (!QFileInfo::exists(folder)) {
        // The base gets ordinary modes, as other programs share it; the two levels below it are
        // made one by one to be 0700. For a level that exists, mkdir fails and leaves its modes
        // alone.
        QDir().mkpath(base);
        for (const QString& level : {base + QStringLiteral("/tarn"), folder}) {
            mkdir(QFile::encodeName(level).constData(), 0700);
        }
    }
    return folder;
}

QString RecoveryFile::Path() const { return Folder() + QLatin1Char('/') + mId + ".trn"; }

QString RecoveryFile::Write(CScript& script, const QString& original) {
    const QString path = Path();
    if (mLock == nullptr) {
        mLock = std::make_unique<QLockFile>(SidePath(path, ".lock"));
        if (!TakeLock(*mLock, SidePath(path, ".lock"))) {
            mLock.reset();
            return QStringLiteral("cannot lock %1").arg(SidePath(path, ".lock"));
        }
    }
    // The script's path first, so that a kept script never stands alone.
    const QJsonObject side{{QStringLiteral("original"), original}};
    if (QString error = WritePrivately(SidePath(path, ".json"), QJsonDocument(side).toJson());
        !error.isEmpty()) {
        return error;
    }
    return WriteScriptPrivately(path, script);
}

void RecoveryFile::Remove() {
    // No lock means that no Write got as far as making files, so there is nothing to delete.
    if (mLock == nullptr) return;
    const QString path = Path();
    QFile::remove(path);
    QFile::remove(SidePath(path, ".json"));
    // Released last: while the files are being deleted, another editor's Left must not be able to
    // claim them.
    mLock.reset();
}

std::vector<KeptChanges> RecoveryFile::Left() {
    std::vector<KeptChanges> left;
    const QDir folder(Folder());
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.trn")}, QDir::Files)) {
        // A lock that a running editor holds stays; one whose process is
        // gone, however young, is stale.
        const QString lockPath = SidePath(info.filePath(), ".lock");
        auto lock = std::make_shared<QLockFile>(lockPath);
        lock->setStaleLockTime(0);
        if (!TakeLock(*lock, lockPath)) continue;
        KeptChanges kept{info.filePath(), {}, info.lastModified(), lock};
        QFile side(SidePath(info.filePath(), ".json"));
        if (side.open(QIODevice::ReadOnly)) {
            kept.original =
                QJsonDocument::fromJson(side.readAll()).object().value("original").toString();
        }
        left.push_back(kept);
    }
    std::sort(left.begin(), left.end(),
              [](const KeptChanges& a, const KeptChanges& b) { return a.written > b.written; });
    return left;
}

// The claim is not released here; the lock goes with the last copy of the KeptChanges.
void RecoveryFile::Forget(const KeptChanges& kept) {
    QFile::remove(kept.script);
    QFile::remove(SidePath(kept.script, ".json"));
}

}  // namespace tarn::editor
