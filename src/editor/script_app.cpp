#include "editor/script_app.h"

#include <QApplication>

#include "editor/alt_key_filter.h"
#include "editor/icons.h"
#include "editor/main_frame.h"
#include "editor/script_doc.h"
#include "editor/splash.h"

namespace tarn::editor {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(QStringLiteral("-r"), Qt::CaseInsensitive) == 0 ||
            argument.compare(QStringLiteral("/r"), Qt::CaseInsensitive) == 0) {
            line.run = true;
        } else if (!argument.startsWith('-') && line.path.isEmpty()) {
            line.path = argument;
        }
    }
    return line;
}

void SetUpApplication() {
    QApplication::setOrganizationName(QStringLiteral("Tarn"));
    QApplication::setApplicationName(QStringLiteral("Tarn"));
    QApplication::setDesktopFileName(QStringLiteral("tarn"));
    QApplication::setWindowIcon(NamedIcon("tarn"));
    AltKeyFilter::Install();
}

int CScriptApp::Run(const CommandLine& commandLine) {
    CMainFrame frame;
    if (!commandLine.path.isEmpty()) {
        if (!frame.OpenFile(commandLine.path)) return 1;
        if (commandLine.run) {
            frame.Doc().RunScript(false);
            return 0;
        }
    }
    frame.show();
    if (!commandLine.run) new CSplashWnd(&frame);
    return QApplication::exec();
}

}  // namespace tarn::editor
