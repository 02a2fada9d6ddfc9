/*
 * Drives the schedule dialog inside the test process and checks it from outside, by the message
 * boxes it raises, the unit files it leaves on disk and, for the same schedule, the files tarn-cli
 * writes. Environment variables point the state and unit folders into a temporary folder, so the
 * dialog and the child process work on paths of the test alone. Modal windows block their caller,
 * so answers are queued, or a timer armed, before the action that opens them. What the dialog
 * showed is captured while it is open and checked after it returns.
 */
#include "editor/schedule_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "editor_fixture.h"
#include "modal_answers.h"
#include "support/file_bytes.h"

namespace tarn::editor::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : mName(name), mHad(qEnvironmentVariableIsSet(name)), mOld(qgetenv(name)) {
        // The members are initialized before this body runs, so mOld already holds the previous
        // value when it is overwritten.
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        // An unset variable and one set to nothing both read as an empty array, so mHad tells them
        // apart; an unset one must be removed again, not left behind empty.
        if (mHad) {
            qputenv(mName, mOld);
        } else {
            qunsetenv(mName);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the fixture passes string
    // literals.
    const char* mName;
    bool mHad;
    QByteArray mOld;
};

// A saved script in a folder with blanks, '$' and '%', units and logs in
// folders of the test, and the build's tarn-cli on PATH for the dialog.
class ScheduleDialogTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("my $dir 100%")));
        // The blank in "night job" matters too: the dialog is expected to propose the name
        // "night_job" for this file.
        scriptPath = folder.filePath(QStringLiteral("my $dir 100%/night job.trn"));
        ASSERT_TRUE(Doc().SaveTo(scriptPath));
    }
    void TearDown() override {
        // The timer goes before the base class tears down, so a pending answer cannot fire into an
        // editor that is being taken apart.
        timer.reset();
        EditorTest::TearDown();
    }
    QString Units(const char* which) const { return folder.filePath(QLatin1String(which)); }

    // Must stay above the environment members: they are initialized in order of declaration and
    // ask it for paths. Destruction runs backwards, so the variables are restored before the
    // folder is deleted.
    QTemporaryDir folder;
    QString scriptPath;
    ScopedEnvironment state{"XDG_STATE_HOME", folder.filePath("state").toUtf8()};
    ScopedEnvironment units{"TARN_SYSTEMD_DIR", folder.filePath("editor-units").toUtf8()};
    // The build's folder comes first, so its tarn-cli wins over an installed one, while the rest
    // of PATH stays reachable. The old PATH is read for the argument before the constructor
    // replaces it.
    ScopedEnvironment path{
        "PATH", QFileInfo(TARN_CLI_PATH).absolutePath().toUtf8() + ":" + qgetenv("PATH")};
    std::unique_ptr<QTimer> timer;
};

TEST_F(ScheduleDialogTest, ComesRightUnderAutoShortcutInTheFileMenu) {
    QMenu* file = frame->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    const qsizetype shortcut = actions.indexOf(frame->Action(ID_AUTO_SHORTCUT));
    ASSERT_GE(shortcut, 0);
    // value() yields null past the end, so a missing successor fails the comparison instead of
    // reading outside the list.
    EXPECT_EQ(actions.value(shortcut + 1), frame->Action(ID_SCHEDULE));
    EXPECT_EQ(frame->Action(ID_SCHEDULE)->text(), "Schedule...");
}

TEST_F(ScheduleDialogTest, NeedsASavedScript) {
    // SetUp has saved the document, so a new one is needed to get a script without a file.
    Doc().NewDocument();
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    frame->Action(ID_SCHEDULE)->trigger();
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_EQ(MessageBoxes::Shown()[0].text, "Please save the script before you schedule it");
}

TEST_F(ScheduleDialogTest, WritesTheSameUnitsAsTarnCli) {
    QString shownName;
    // The answer runs while trigger() below is still blocked in the dialog. The fixture holds the
    // timer because dropping the pointer would destroy it before it fires.
    timer = AnswerNextModal([&](QWidget* modal) {
        auto* dialog = As<ScheduleDlg>(modal);
        // A failed ASSERT returns from this lambda only; the test body goes on after trigger().
        ASSERT_NE(dialog, nullptr);
        shownName = dialog->NameEdit()->text();
        dialog->NameEdit()->setText(QStringLiteral("nightly"));
        dialog->CalendarBox()->setCurrentText(QStringLiteral("Mon *-*-* 02:00"));
        // The counterpart of --no-enable in the tarn-cli call below; both sides must ask for the
        // same thing for the files to match.
        dialog->StartBox()->setChecked(false);
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        dialog->accept();
        // If accept() was refused, the dialog would stay open and trigger() would not return;
        // rejecting it lets the checks below fail instead of hanging the test.
        if (dialog->isVisible()) dialog->reject();
    });
    frame->Action(ID_SCHEDULE)->trigger();
    EXPECT_EQ(shownName, "night_job");
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_TRUE(MessageBoxes::Shown()[0].text.startsWith("Wrote "))
        << MessageBoxes::Shown()[0].text.toStdString();

    QProcess cli;
    // Starts from the variables the fixture has set and changes only the unit folder. With a
    // shared folder the comparison below would read the same file twice.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARN_SYSTEMD_DIR"), Units("cli-units"));
    cli.setProcessEnvironment(environment);
    cli.start(TARN_CLI_PATH, {"schedule", "add", scriptPath, "--on", "Mon *-*-* 02:00", "--name",
                              "nightly", "--no-enable"});
    ASSERT_TRUE(cli.waitForFinished());
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    for (const char* unit : {"/tarn-nightly.service", "/tarn-nightly.timer"}) {
        const std::string fromEditor =
            tarn::test::FileBytes((Units("editor-units") + unit).toStdString());
        // Two empty results would compare equal, so the editor's file must be shown to have
        // content first.
        EXPECT_FALSE(fromEditor.empty()) << unit;
        EXPECT_EQ(fromEditor, tarn::test::FileBytes((Units("cli-units") + unit).toStdString()))
            << unit;
    }
}

TEST_F(ScheduleDialogTest, ARefusedCalendarKeepsTheDialogOpenAndWritesNothing) {
    bool stillOpen = false;
    timer = AnswerNextModal([&](QWidget* modal) {
        auto* dialog = As<ScheduleDlg>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->CalendarBox()->setCurrentText(QStringLiteral("every full moon"));
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        dialog->accept();
        // Read before reject(), which hides the dialog in either case.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    frame->Action(ID_SCHEDULE)->trigger();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(MessageBoxes::Shown().size(), 1);
    EXPECT_TRUE(MessageBoxes::Shown()[0].text.startsWith("systemd refuses the calendar"));
    // Even the folder must be absent: nothing else in this test creates it, so its existence would
    // mean the dialog had begun to write.
    EXPECT_FALSE(QFileInfo::exists(Units("editor-units")));
}

struct ExistingCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool replaced;
};

const ExistingCase kExistingCases[] = {
    {"replace", QMessageBox::Yes, true},
    {"cancel", QMessageBox::Cancel, false},
};

class ExistingScheduleTest : public ScheduleDialogTest,
                             public ::testing::WithParamInterface<ExistingCase> {
  protected:
    // OK in a dialog named "nightly" on `calendar`, without starting it.
    void Add(ScheduleDlg& dialog, const char* calendar) {
        dialog.NameEdit()->setText(QStringLiteral("nightly"));
        dialog.CalendarBox()->setCurrentText(QString::fromUtf8(calendar));
        dialog.StartBox()->setChecked(false);
        dialog.accept();
    }
    std::string Timer() const {
        return tarn::test::FileBytes((Units("editor-units") + "/tarn-nightly.timer").toStdString());
    }
};

// The question names the unit that is there and offers Replace, which
// writes the schedule as tarn-cli schedule add --force does; Cancel keeps
// the old one and the dialog open.
TEST_P(ExistingScheduleTest, ReplaceWritesItAnewAndCancelKeepsIt) {
    // Neither dialog is run modally here; accept() is called directly and takes the queued
    // answers, so no timer is needed.
    ScheduleDlg first(scriptPath, frame.get());
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    Add(first, "daily");
    const std::string daily = Timer();
    ASSERT_NE(daily.find("OnCalendar=daily"), std::string::npos) << daily;

    // Leaves only the second dialog's boxes in the record, so that shown[0] is its question.
    MessageBoxes::ClearShown();
    ScheduleDlg second(scriptPath, frame.get());
    // isVisible() tells an accepted dialog from a refused one only if the dialog was shown before.
    second.show();
    MessageBoxes::QueueAnswer(GetParam().answer);
    // For the "Wrote" box after a replacement. With Cancel that box does not come and this answer
    // stays queued until ClearQueue() at the end.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    Add(second, "Mon *-*-* 02:00");
    const QList<ShownMessage> shown = MessageBoxes::Shown();
    ASSERT_GE(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(shown[0].text.contains("tarn-nightly.service exists already"))
        << shown[0].text.toStdString();
    // The command line's option means nothing to someone in front of a dialog, so the question
    // must not mention it.
    EXPECT_FALSE(shown[0].text.contains("--force")) << shown[0].text.toStdString();
    if (GetParam().replaced) {
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].text.startsWith("Wrote ")) << shown[1].text.toStdString();
        EXPECT_NE(Timer().find("OnCalendar=Mon *-*-* 02:00"), std::string::npos) << Timer();
        EXPECT_FALSE(second.isVisible());
    } else {
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(Timer(), daily);
        EXPECT_TRUE(second.isVisible());
    }
    MessageBoxes::ClearQueue();
}

INSTANTIATE_TEST_SUITE_P(Answers, ExistingScheduleTest, ::testing::ValuesIn(kExistingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list of the next runs only shows: Tab goes from the calendar to the
// check box and never stops there.
TEST_F(ScheduleDialogTest, TabPassesTheNextRuns) {
    ScheduleDlg dialog(scriptPath, frame.get());
    dialog.show();
    dialog.activateWindow();
    // Qt gives the keyboard focus only to widgets of the active window, so the key presses have to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.CalendarBox()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.StartBox());
    // Eight more presses carry the focus on past the check box, so the list is also caught if it
    // comes later in the tab order.
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), dialog.NextRunsList());
    }
}

struct NextRunsCase {
    const char* name;
    const char* calendar;
    int lines;          // five times, or the one line of the refusal
    const char* first;  // what the first line holds
};

// The blank before each time makes the match start at the hour. A calendar typed without seconds,
// such as "*-*-* 03:30", must be listed with them, as " 03:30:00".
const NextRunsCase kNextRuns[] = {
    {"daily", "daily", 5, " 00:00:00"},
    {"typed", "*-*-* 03:30", 5, " 03:30:00"},
    {"refused", "every full moon", 1, "systemd refuses the calendar \"every full moon\""},
};

class NextRunsTest : public ScheduleDialogTest,
                     public ::testing::WithParamInterface<NextRunsCase> {};

TEST_P(NextRunsTest, ShowsTheTimesSystemdComputes) {
    ScheduleDlg dialog(scriptPath, frame.get());
    // The list is read straight after this call with no event loop in between, so the dialog has
    // to refill it at once on a change of text.
    dialog.CalendarBox()->setCurrentText(GetParam().calendar);
    QListWidget* list = dialog.NextRunsList();
    // item(0) is null in an empty list, so this check must stop the test before the text is read.
    ASSERT_GE(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(GetParam().first))
        << list->item(0)->text().toStdString();
    EXPECT_EQ(list->count(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Calendars, NextRunsTest, ::testing::ValuesIn(kNextRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
