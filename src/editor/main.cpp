#include <QApplication>

#include "editor/script_app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tarn::editor::SetUpApplication();
    return tarn::editor::CScriptApp::Run(tarn::editor::ParseCommandLine(QApplication::arguments()));
}
