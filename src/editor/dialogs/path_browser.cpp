/*
 * Runs the file or folder picker that suits mKind and replaces a text with the picked path. Browse
 * derives the starting point from the text through SplitFilePath or FolderStart; BrowseInto wraps
 * it for a line edit and writes the edit only on success.
 */
#include "editor/dialogs/path_browser.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

#include "editor/message_boxes.h"

namespace tarn::editor {

namespace {
constexpr qsizetype kMaxPath = 260;
}  // namespace

CPathBrowser::FileStart CPathBrowser::SplitFilePath(const QString& text) {
    const qsizetype cut =
        std::max({text.lastIndexOf(u':'), text.lastIndexOf(u'/'), text.lastIndexOf(u'\\')}) + 1;
    return {text.left(cut).left(kMaxPath), text.mid(cut).left(kMaxPath)};
}

QString CPathBrowser::FolderStart(const QString& text) {
    const QString start = text.isEmpty() ? QStringLiteral(".") : text;
    return QDir::cleanPath(QFileInfo(start).absoluteFilePath());
}

bool CPathBrowser::Browse(QString& text, QWidget* parent) const {
    QString picked;
    switch (mKind) {
        case KIND_FILE: {
            // The picker opens in the folder of its start path, proposing
            // the name; a file to be made (a log, a copy) may be named too.
            const FileStart start = SplitFilePath(text);
            picked = FileDialogs::AnyFileName(parent, QObject::tr("Select File"),
                                              start.folder + start.name);
            break;
        }
        case KIND_FOLDER:
        case KIND_VOLUME:
            picked = FileDialogs::ExistingFolder(
                parent,
                mKind == KIND_FOLDER ? QObject::tr("Select Folder") : QObject::tr("Select Volume"),
                FolderStart(text));
            break;
        default:
            return false;
    }
    // An empty result counts as no choice, so text keeps its value.
    if (picked.isEmpty()) return false;
    text = picked;
    return true;
}

bool CPathBrowser::BrowseInto(QLineEdit& edit) const {
    QString text = edit.text();
    if (!Browse(text, edit.window())) return false;
    edit.setText(text);
    return true;
}

}  // namespace tarn::editor
