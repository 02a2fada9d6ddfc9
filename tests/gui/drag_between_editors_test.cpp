// A drag from one running editor into another, on an X server of its own
// with a window manager, by the pointer as a user moves it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

namespace {

// A program of the test's own; ended when the test ends.
class Program {
  public:
    // start() does not wait for the program, and a launch that fails is not reported here; it
    // shows later, when LineStartingWith finds the process not running and returns an empty
    // string. Only the error channel is forwarded to the test's own, so standard output stays
    // readable line by line.
    Program(const QString& path, const QStringList& arguments, const QProcessEnvironment& env) {
        mProcess.setProcessEnvironment(env);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(path, arguments);
    }
    // Asks the program to end, and kills it if it is still there after five seconds; the last wait
    // lets the process finish before QProcess is destroyed. In the test the locals go in reverse
    // order, so the editors and the window manager end before the X server they are connected to.
    ~Program() {
        mProcess.terminate();
        if (!mProcess.waitForFinished(5000)) mProcess.kill();
        mProcess.waitForFinished(5000);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The first line it prints that starts with `prefix`, without it; empty
    // when none comes in time.
    QString LineStartingWith(const QString& prefix, int milliseconds = 20000) {
        const QDeadlineTimer deadline(milliseconds);
        for (;;) {
            // Lines without the prefix are read and dropped, so callers must ask in the order of
            // printing: "item " before "tree ". Buffered lines are used up before the deadline and
            // the process state are looked at, so the last output of an ended program still
            // counts.
            while (mProcess.canReadLine()) {
                const QString line = QString::fromUtf8(mProcess.readLine()).trimmed();
                if (line.startsWith(prefix)) return line.mid(prefix.size());
            }
            if (deadline.hasExpired() || mProcess.state() == QProcess::NotRunning) return {};
            // Sleeps until output arrives or the rest of the time is over. The lower bound of 1
            // keeps the argument positive, as waitForReadyRead takes -1 for no time limit.
            mProcess.waitForReadyRead(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        }
    }

  private:
    QProcess mProcess;
};

// "640 20" becomes QPoint(640, 20). An empty string, as from a timed-out read, splits into one
// part and gives (-1, -1), which the test's checks for x >= 0 catch.
QPoint PointOf(const QString& coordinates) {
    const QStringList parts = coordinates.split(QLatin1Char(' '));
    return parts.size() == 2 ? QPoint(parts[0].toInt(), parts[1].toInt()) : QPoint(-1, -1);
}

QString Position(QPoint at) { return QStringLiteral("%1 %2").arg(at.x()).arg(at.y()); }

TEST(DragBetweenEditors, DropsACopyOfTheCommandInTheOtherEditor) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh test)";
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Xvfb picks a free display and prints its number.
    Program server(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")},
                   env);
    // The empty prefix matches whatever line comes first, which is the display number; 99 would
    // become DISPLAY ":99" below.
    const QString display = server.LineStartingWith(QString());
    if (display.isEmpty()) GTEST_SKIP() << "no X server could start";
    // Takes the place of the user's configuration and state folders for everything started with
    // `env` from here on. Declared before those programs, it is removed only after they have
    // ended.
    const QTemporaryDir home;
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.path());
    const Program windowManager(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, env);
    // The window manager's own window tells that it is up.
    const QDeadlineTimer managerDeadline(10000);
    // Runs before the editors start, so no window of theirs can be the match. If the deadline
    // passes, the test goes on all the same.
    while (!managerDeadline.hasExpired()) {
        QProcess search;
        search.setProcessEnvironment(env);
        search.start(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--classname"), QStringLiteral(".")});
        if (search.waitForFinished(5000) && search.exitCode() == 0) break;
        QThread::msleep(100);
    }

    Program source(QStringLiteral(DRAGGING_EDITOR_PATH),
                   {QStringLiteral("from the source"), QStringLiteral("0")}, env);
    Program target(QStringLiteral(DRAGGING_EDITOR_PATH),
                   {QStringLiteral("from the target"), QStringLiteral("640")}, env);
    const QPoint from = PointOf(source.LineStartingWith(QStringLiteral("item ")));
    const QPoint to = PointOf(target.LineStartingWith(QStringLiteral("item ")));
    ASSERT_GE(from.x(), 0);
    ASSERT_GE(to.x(), 0);

    // Press, move past the drag distance and on in steps, release.
    QStringList steps{QStringLiteral("mousemove"), Position(from), QStringLiteral("mousedown"),
                      QStringLiteral("1")};
    for (int i = 1; i <= 10; ++i) {
        // Multiplying before dividing makes the last step land exactly on `to`: from x = 100 to x
        // = 740 the stops are 164, 228 and so on up to 740.
        const QPoint at = from + (to - from) * i / 10;
        steps << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousemove")
              << Position(at);
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("mouseup")
          << QStringLiteral("1");
    QProcess pointer;
    pointer.setProcessEnvironment(env);
    // Joining and splitting again breaks each "x y" of Position into the two arguments xdotool
    // expects. It works because no step holds a space that must survive.
    pointer.start(QStringLiteral("xdotool"), steps.join(QLatin1Char(' ')).split(QLatin1Char(' ')));
    ASSERT_TRUE(pointer.waitForFinished(30000));
    ASSERT_EQ(pointer.exitCode(), 0) << pointer.readAllStandardError().toStdString();

    const QString tree = target.LineStartingWith(QStringLiteral("tree "));
    // Both texts must be in the target's tree: the dragged command has arrived, and the one
    // already there was not replaced.
    EXPECT_TRUE(tree.contains(QStringLiteral("from the source"))) << tree.toStdString();
    EXPECT_TRUE(tree.contains(QStringLiteral("from the target"))) << tree.toStdString();
}

}  // namespace
