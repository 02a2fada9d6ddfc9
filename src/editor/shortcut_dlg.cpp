/*
 * Asks for a description and a folder, then writes a desktop entry that starts this program with a
 * given script. CreateFor drives it all: it runs the dialog modally, reads the two fields once OK
 * has closed it, has LinkPath turn them into a file name, and reports the outcome in a message
 * box. Cancel ends it before any file is touched.
 */
#include "editor/shortcut_dlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialogs/field_group.h"
#include "editor/dialogs/path_browser.h"
#include "editor/message_boxes.h"
#include "platform/desktop_entry.h"

namespace tarn::editor {

CShortcutDlg::CShortcutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Create Auto Running Shortcut"));
    // Each edit made inside its group comes first in it, where the group's
    // letter puts the focus.
    auto* descriptionGroup = new FieldGroup(tr("&Description of shortcut"), this);
    mDescription = new QLineEdit(descriptionGroup);
    (new QVBoxLayout(descriptionGroup))->addWidget(mDescription);
    auto* locationGroup = new FieldGroup(tr("&Location of shortcut"), this);
    mLocation = new QLineEdit(locationGroup);
    auto* browse = new QPushButton(QStringLiteral("..."), locationGroup);
    browse->setFixedWidth(32);
    auto* locationRow = new QHBoxLayout(locationGroup);
    locationRow->addWidget(mLocation);
    locationRow->addWidget(browse);
    connect(browse, &QPushButton::clicked, this,
            [this] { CPathBrowser(CPathBrowser::KIND_FOLDER).BrowseInto(*mLocation); });
    // OK accepts without checking the fields, so both may be blank: CreateFor replaces an empty
    // description and LinkPath an empty location. Qt tabs through widgets in the order they are
    // made, so the buttons come after both groups.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Create a shortcut which automatically runs the current script"), this));
    layout->addWidget(descriptionGroup);
    layout->addWidget(locationGroup);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

// Adds a slash only where the location lacks one: "/tmp" and "/tmp/" with "Nightly" both give
// "/tmp/Nightly.desktop", and an empty location gives "./Nightly.desktop".
QString CShortcutDlg::LinkPath(const QString& location, const QString& description) {
    QString path = location.isEmpty() ? QStringLiteral("./") : location;
    if (!path.endsWith('/')) path += '/';
    return path + description + QStringLiteral(".desktop");
}

void CShortcutDlg::CreateFor(const QString& scriptPath, QWidget* parent) {
    CShortcutDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString program = QCoreApplication::applicationFilePath();
    QString description = dialog.mDescription->text();
    // The description also names the file, so an empty one would leave just ".desktop"; the
    // executable's file name stands in.
    if (description.isEmpty()) description = QFileInfo(program).fileName();
    const QString linkPath = LinkPath(dialog.mLocation->text(), description);
    // A file already at that path is deleted without asking. When there is none, remove() just
    // returns false, which is ignored.
    QFile::remove(linkPath);
    // The program, its switch and the script path stay separate list elements, so a path with
    // spaces is not split here.
    platform::DesktopEntry entry{description.toStdString(),
                                 "Shortcut to " + description.toStdString(),
                                 {program.toStdString(), "-r", scriptPath.toStdString()},
                                 "tarn"};
    // A non-empty result counts as failure.
    if (!platform::WriteDesktopEntry(linkPath.toStdString(), entry).empty()) {
        MessageBoxes::Show(parent, MessageIcon::None, tr("Failed to create link"));
        return;
    }
    // The location may be a relative one, or empty for the current folder.
    MessageBoxes::Show(
        parent, MessageIcon::Information,
        tr("The shortcut was written to \"%1\"").arg(QFileInfo(linkPath).absoluteFilePath()));
}

}  // namespace tarn::editor
