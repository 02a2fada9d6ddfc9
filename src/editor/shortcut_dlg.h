// CShortcutDlg: "Create Auto Running Shortcut", and the shortcut itself.
#pragma once

#include <QDialog>

class QLineEdit;

namespace tarn::editor {

class CShortcutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CShortcutDlg(QWidget* parent);

    QLineEdit* DescriptionEdit() const { return mDescription; }
    QLineEdit* LocationEdit() const { return mLocation; }

    // Asks for the description and folder, then writes a Desktop Entry
    // that runs `scriptPath` with the run switch.
    static void CreateFor(const QString& scriptPath, QWidget* parent);

    // The shortcut's file: the folder ("./" when empty), the description
    // and ".desktop".
    static QString LinkPath(const QString& location, const QString& description);

  private:
    QLineEdit* mDescription;
    QLineEdit* mLocation;
};

}  // namespace tarn::editor
