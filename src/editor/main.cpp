#include <QApplication>
#include <cstdio>

#include "editor/script_app.h"
#include "platform/termination.h"

namespace {

void SetNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARN_VERSION));
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace tarn::editor;
    // A signal removes a save's temporary file and Execute's script file
    // before it ends the editor; once the window is up, it keeps the unsaved
    // changes first (GuardUnsavedChanges).
    tarn::platform::HandleTerminationSignals(tarn::platform::TerminationMode::Immediate);
    {
        // Help and version need no display.
        QCoreApplication probe(argc, argv);
        SetNames();
        const CommandLine line = ParseCommandLine(QCoreApplication::arguments());
        if (line.help) {
            std::fputs(UsageText().toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (line.version) {
            std::printf("tarn %s\n", TARN_VERSION);
            return 0;
        }
        if (!HasDisplay(QCoreApplication::arguments())) {
            std::fputs(
                "tarn: there is no display to show the editor on (DISPLAY and "
                "WAYLAND_DISPLAY are not set); tarn-cli runs scripts without one: "
                "tarn-cli run SCRIPT\n",
                stderr);
            return 1;
        }
    }
    QApplication app(argc, argv);
    SetNames();
    SetUpApplication();
    const CommandLine line = ParseCommandLine(QApplication::arguments());
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "tarn: %s\ntarn: run with --help for more information\n",
                     line.error.toLocal8Bit().constData());
        return 1;
    }
    return CScriptApp::Run(line);
}
