// CPathBrowser: what every "..." button does: lets the user pick a file, a
// folder or a volume, starting from the text of the edit beside it.
#pragma once

#include <QString>
#include <cstdint>

class QLineEdit;
class QWidget;

namespace tarn::editor {

class CPathBrowser {
  public:
    // The same numbers as the Files/Folders/Volumes tabs and the commands'
    // Mode.
    enum Kind : int32_t { KIND_FILE = 0, KIND_FOLDER = 1, KIND_VOLUME = 2 };

    explicit CPathBrowser(int32_t kind = KIND_FILE) : mKind(kind) {}

    // Shows the picker for mKind starting from `text`. True when the user
    // picked a path, which then replaces `text`; otherwise `text` stays as
    // it was. Any other kind returns false at once.
    bool Browse(QString& text, QWidget* parent) const;
    // The same on an edit's text, for the "..." beside it.
    bool BrowseInto(QLineEdit& edit) const;

    // Where the file picker starts: the text split after its last ':', '/'
    // or '\\' into the folder (empty without one) and the proposed name,
    // each cut to 260 characters.
    struct FileStart {
        QString folder;
        QString name;
    };
    static FileStart SplitFilePath(const QString& text);
    // Where the folder picker starts: the text ("." when empty) as a
    // cleaned absolute path.
    static QString FolderStart(const QString& text);

    int32_t mKind;
};

}  // namespace tarn::editor
