/*
 * Keeps the breakpoints in the application settings as one array with an entry per file. Both
 * operations read the whole array and take the file's entry out of it; the array is written back
 * only when it has to change. The stored numbers are positions in the list from CommandsInOrder,
 * so remembering and restoring must both number the commands by that same walk.
 */
#include "editor/breakpoint_profile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QStringList>
#include <vector>

#include "model/tree_walk.h"

namespace tarn::editor {

namespace {

const QString kGroup = QStringLiteral("Breakpoints");
// The files remembered, the latest first; older ones are forgotten.
constexpr qsizetype kRememberedFiles = 100;

struct Entry {
    // Empty in the entry that TakeEntry returns when it finds none, which is what its callers
    // test.
    QString path;
    QString stamp;
    QStringList commands;  // numbers in show order
};

QList<Entry> ReadEntries(QSettings& settings) {
    QList<Entry> entries;
    // The count is 0 when nothing has been stored yet, and the list stays empty.
    const int count = settings.beginReadArray(kGroup);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        entries.append({settings.value(QStringLiteral("Path")).toString(),
                        settings.value(QStringLiteral("Stamp")).toString(),
                        settings.value(QStringLiteral("Commands")).toStringList()});
    }
    settings.endArray();
    return entries;
}

void WriteEntries(QSettings& settings, const QList<Entry>& entries) {
    // Writing a shorter array does not delete the elements beyond its end: going from 5 entries to
    // 4 would leave the fifth in the settings.
    settings.remove(kGroup);
    settings.beginWriteArray(kGroup, static_cast<int>(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Path"), entries[i].path);
        settings.setValue(QStringLiteral("Stamp"), entries[i].stamp);
        settings.setValue(QStringLiteral("Commands"), entries[i].commands);
    }
    settings.endArray();
}

// Takes the entry of `path` out of `entries`; an empty one when there is none.
Entry TakeEntry(QList<Entry>& entries, const QString& path) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].path == path) return entries.takeAt(i);
    }
    return {};
}

}  // namespace

QString FileStamp(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return {};
    // A file of 120 bytes modified 5000 ms after the epoch gives "120 5000".
    return QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

void RememberBreakpoints(const QString& path, const QString& stamp, const CBaseCmd& root) {
    QStringList commands;
    // The numbering RestoreBreakpoints reads.
    const std::vector<const CBaseCmd*> inOrder = CommandsInOrder(root);
    for (size_t number = 0; number < inOrder.size(); ++number) {
        if (inOrder[number]->mBreakpoint) commands.append(QString::number(number));
    }
    QSettings settings;
    QList<Entry> entries = ReadEntries(settings);
    // Taking the old entry out first keeps a path from being listed twice and lets the new one
    // move to the front.
    const Entry old = TakeEntry(entries, path);
    // With nothing to store and nothing to forget, the settings are left alone. If there was an
    // old entry, the code goes on and writes the list without it.
    if (commands.isEmpty() && old.path.isEmpty()) return;
    if (!commands.isEmpty()) entries.prepend({path, stamp, commands});
    while (entries.size() > kRememberedFiles) entries.removeLast();
    WriteEntries(settings, entries);
}

void RestoreBreakpoints(const QString& path, const QString& stamp, CBaseCmd& root) {
    QSettings settings;
    QList<Entry> entries = ReadEntries(settings);
    const Entry entry = TakeEntry(entries, path);
    if (entry.path.isEmpty()) return;
    // Two empty stamps would compare equal, but they only say that there was no file.
    if (entry.stamp != stamp || stamp.isEmpty()) {
        // The entry has already been taken out of the list, so writing the list back forgets it.
        WriteEntries(settings, entries);
        return;
    }
    const std::vector<CBaseCmd*> commands = CommandsInOrder(root);
    for (const QString& text : entry.commands) {
        bool ok = false;
        const qulonglong number = text.toULongLong(&ok);
        // Text that is not a number and numbers beyond the tree are skipped: with 5 commands, 4 is
        // the last one accepted. Breakpoints already set in the tree are kept.
        if (ok && number < commands.size()) commands[number]->mBreakpoint = true;
    }
}

}  // namespace tarn::editor
