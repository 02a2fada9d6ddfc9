#include <QApplication>

#include "editor/script_app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarn"));
    QApplication::setApplicationName(QStringLiteral("Tarn"));
    return tarn::editor::CScriptApp::Run(tarn::editor::ParseCommandLine(QApplication::arguments()));
}
