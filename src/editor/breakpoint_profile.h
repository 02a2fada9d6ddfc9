// The breakpoints of script files, remembered between editing sessions in
// the application profile, never in the file: under "Breakpoints", one
// entry per file with its absolute path, the file's stamp (its size and
// modification time) when the tree had those breakpoints, and the numbers
// of their commands in the order tarn-cli show lists them (the root 0). A
// file whose stamp differs has changed since, so the numbers may name other
// commands: its entry is dropped unused.
#pragma once

#include <QString>

namespace tarn {
class CBaseCmd;
}

namespace tarn::editor {

// The stamp of the file at `path` as it is now; empty when there is none.
QString FileStamp(const QString& path);

// Remembers the breakpoints of `root`'s tree for `path`, which held that
// tree when its stamp was `stamp`; a tree without any forgets the file.
void RememberBreakpoints(const QString& path, const QString& stamp, const CBaseCmd& root);

// Sets on `root`'s tree the breakpoints remembered for `path`, when they
// were set on the file with that `stamp`; forgets them otherwise.
void RestoreBreakpoints(const QString& path, const QString& stamp, CBaseCmd& root);

}  // namespace tarn::editor
