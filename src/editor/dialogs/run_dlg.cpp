/*
 * Builds the page on which the user edits a command line, and supplies the hooks through which
 * ProgramDlg checks and reads it. EditRun creates the dialog and hands it to EditProgram, which
 * runs it and writes the command after OK. The constructor lays out the command's group first and
 * ends with FinishWith, which adds the wait choice and the variable below it.
 */
#include "editor/dialogs/run_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/field_rules.h"
#include "commands/program_cmd.h"
#include "editor/dialogs/browse_button.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/path_browser.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor {

namespace {

// A picked program as the command line names it: Run expands the line and
// then splits it into words, so a path with a blank, a quote or a
// backslash is quoted, and each '[' is written as "[[]".
QString ProgramWord(const QString& path) {
    const QString needQuotes = QStringLiteral(" \t\n'\"\\");
    QString word = path;
    if (std::any_of(word.cbegin(), word.cend(), [&](QChar c) { return needQuotes.contains(c); })) {
        // Quotes inside the path are escaped before the outer pair goes on, or the outer pair
        // would be escaped as well: it's.exe becomes 'it'\''s.exe'.
        word.replace(u'\'', QStringLiteral("'\\''"));
        word = u'\'' + word + u'\'';
    }
    // Done for unquoted words too, since the line is expanded before it is split: a[1].exe becomes
    // a[[]1].exe.
    word.replace(u'[', QStringLiteral("[[]"));
    return word;
}

}  // namespace

CRunDlg::CRunDlg(const CRunCmd& cmd, const DialogContext& context)
    : ProgramDlg(tr("Run Properties"), context) {
    auto* group = new FieldGroup(tr("&Application to run"), this);
    mCommand = new CVariableEdit(Variables(), group);
    mCommand->SetBytes(cmd.mCommand);
    mCommand->setMinimumWidth(300);
    mBrowse = MakeBrowseButton(
        *mCommand, [] { return int32_t{CPathBrowser::KIND_FILE}; }, group, ProgramWord);
    auto* note = new QLabel(
        tr("Include any required command line arguments after the application name."), group);
    note->setWordWrap(true);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(mCommand, 1);
    commandRow->addWidget(mBrowse);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(commandRow);
    groupLayout->addWidget(note);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Run a Windows application "), this));
    layout->addWidget(group);
    FinishWith(layout, cmd, tr("&Continue script immediately"));
}

// An empty command line is refused with the words of kRunCommandRule, and the focus goes to
// mCommand.
bool CRunDlg::ValidateCommand() {
    return RequireText(mCommand, kRunCommandRule, mCommand->Bytes());
}

std::string CRunDlg::CommandBytes() const { return mCommand->Bytes(); }

int32_t EditRun(CRunCmd& cmd, const DialogContext& context) {
    CRunDlg dialog(cmd, context);
    return EditProgram(dialog, cmd, context);
}

}  // namespace tarn::editor
