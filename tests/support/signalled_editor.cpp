// signalled_editor: an editor window with an unsaved change, its signals
// and session handled as tarn's; prints "ready" once they are, then waits
// for a signal to end it. Runs on Qt's offscreen platform.
#include <QApplication>
#include <cstdio>

#include "commands/comment_cmd.h"
#include "editor/main_frame.h"
#include "editor/script_app.h"
#include "editor/script_view.h"

int main(int argc, char** argv) {
    using namespace tarn::editor;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication();
    CMainFrame frame;
    GuardUnsavedChanges(frame);
    auto comment = std::make_unique<tarn::CCommentCmd>();
    comment->mComment = "kept by a signal";
    frame.View().InsertCommand(std::move(comment), false);
    std::puts("ready");
    std::fflush(stdout);
    return QApplication::exec();
}
