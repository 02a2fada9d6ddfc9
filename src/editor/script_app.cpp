/*
 * Reads the command line and starts the editor. ParseCommandLine only collects what was asked; Run
 * acts on the script path and the run switch. With both, the script runs in a frame that is never
 * shown and the program ends without its main event loop. Otherwise the frame is guarded against
 * the end of the session and termination signals, shown, and left to the event loop. The guards
 * turn both events into calls on the frame, made in ordinary event handling.
 */
#include "editor/script_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSessionManager>
#include <QSocketNotifier>

#include "editor/alt_key_filter.h"
#include "editor/icons.h"
#include "editor/main_frame.h"
#include "editor/script_doc.h"
#include "editor/splash.h"
#include "platform/termination.h"

namespace tarn::editor {

namespace {

// The options; `parser` must outlive them being read.
struct Options {
    // Both letters are names of one option, because the parser tells upper from lower case.
    QCommandLineOption run{{QStringLiteral("r"), QStringLiteral("R")},
                           QStringLiteral("Run SCRIPT without showing the editor, then end "
                                          "(also /r and /R)")};
    QCommandLineOption help = QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                                 QStringLiteral("Show this help and end"));
    QCommandLineOption version =
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QStringLiteral("Show the program's version and end"));

    explicit Options(QCommandLineParser& parser) {
        parser.setApplicationDescription(QStringLiteral(
            "Tarn's script editor. tarn-cli runs, shows and converts scripts without it."));
        parser.addOption(run);
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("SCRIPT"),
                                     QStringLiteral("The script file to open"),
                                     QStringLiteral("[SCRIPT]"));
    }
};

// "/r" and "/R", the run switch of old, are "-r".
QStringList WithDashes(QStringList arguments) {
    // Starts at 1 to leave the program's name alone. The comparison covers the whole argument, so
    // a path such as "/run/a.trn" is not touched.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare(QStringLiteral("/r"), Qt::CaseInsensitive) == 0) {
            arguments[i] = QStringLiteral("-r");
        }
    }
    return arguments;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options(parser);
    CommandLine line;
    // parse() reports an error where process() would print it and end the program. The fields
    // below are filled in either case, so the caller has to look at error first.
    if (!parser.parse(WithDashes(arguments))) line.error = parser.errorText();
    line.run = parser.isSet(options.run);
    line.help = parser.isSet(options.help);
    line.version = parser.isSet(options.version);
    // Further positional arguments are ignored.
    if (!parser.positionalArguments().isEmpty()) line.path = parser.positionalArguments().front();
    return line;
}

QString UsageText() {
    QCommandLineParser parser;
    // Building the options registers them with the parser; the help text would lack them without
    // this object.
    const Options options(parser);
    return parser.helpText();
}

bool HasDisplay(const QStringList& arguments) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable that is set but empty counts as not set.
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    }
    // Qt takes this switch out of the argument list when the application object is built, so the
    // arguments must be those from before.
    return arguments.contains(QStringLiteral("-platform"));
}

void SetUpApplication() {
    QApplication::setOrganizationName(QStringLiteral("Tarn"));
    QApplication::setApplicationName(QStringLiteral("Tarn"));
    QApplication::setDesktopFileName(QStringLiteral("tarn"));
    QApplication::setWindowIcon(NamedIcon("tarn"));
    AltKeyFilter::Install();
}

void GuardUnsavedChanges(CMainFrame& frame) {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &frame,
                     [&frame](QSessionManager& manager) {
                         // The frame is told whether the session manager lets it ask the user; a
                         // refusal cancels the logout.
                         if (!frame.AgreeToEndSession(manager.allowsInteraction())) {
                             manager.cancel();
                         }
                         // Gives up the right to interact, so that other programs may ask their
                         // own questions. It comes after cancel, once the frame is done.
                         manager.release();
                     });
    int fds[2];
    // Neither end is inherited by programs the editor starts, and a full pipe cannot block the
    // signal handler. Without a pipe the signals keep the handling they had.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, &frame);
    // The array is captured by copy, since the local one is gone when the notifier fires.
    QObject::connect(notifier, &QSocketNotifier::activated, &frame, [&frame, fds] {
        unsigned char signal = 0;
        if (read(fds[0], &signal, 1) == 1) frame.EndBySignal(signal);
    });
    // The pipe is handed over before signal handling is switched on, so the first signal already
    // has somewhere to go.
    platform::NotifyTerminationTo(fds[1]);
    platform::HandleTerminationSignals(platform::TerminationMode::Deferred);
}

int CScriptApp::Run(const CommandLine& commandLine) {
    CMainFrame frame;
    if (!commandLine.path.isEmpty()) {
        if (!frame.OpenFile(commandLine.path)) return 1;
        if (commandLine.run) {
            // The exit code is 0 however the run ended; 1 stands for a script that did not open.
            frame.Doc().RunScript(false);
            return 0;
        }
    }
    GuardUnsavedChanges(frame);
    frame.show();
    frame.OfferKeptChanges();
    // The run switch without a script ends up here too: the editor opens as usual, but without the
    // splash window.
    if (!commandLine.run) new CSplashWnd(&frame);
    return QApplication::exec();
}

}  // namespace tarn::editor
