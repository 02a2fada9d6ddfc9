/*
 * Checks how unsaved changes are kept in a recovery folder and offered at the next start. A change
 * leads to a script file with a JSON side file and a lock file; saving, undoing or discarding
 * removes the script, while a window destroyed without closing leaves it. Most tests play the next
 * start by replacing the frame within this process. The signal tests start a real second process,
 * end it by a signal and read what it left. Each test of the fixture begins with the folder
 * removed, as the tests share one state folder.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <vector>

#include "commands/command_factory.h"
#include "editor/recovery_file.h"
#include "editor/recovery_keeper.h"
#include "editor_fixture.h"
#include "modal_answers.h"
#include "platform/termination.h"
#include "runtime/script_io.h"

namespace tarn::editor::test {
namespace {

// Opening a script needs somewhere to send its messages; dropping them keeps a failed read from
// showing a box that would block the test.
class QuietSink : public MessageSink {
  public:
    void ShowMessage(std::string_view, MessageIcon) override {}
};

// The outline of the script in a file; "unreadable" when it cannot be read.
std::string FileOutline(const QString& path) {
    QuietSink sink;
    OpenResult opened = OpenScriptFile(path.toStdString(), CreateCommand, sink);
    return opened.script == nullptr ? "unreadable" : ModelOutline(opened.script->Root());
}

// Keeps the permission bits with the set-id and sticky bits, and drops the file type. A missing
// file gives -1, which equals no expected mode.
int Modes(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// Cuts the four characters of ".trn", so "x.trn" has its side file at "x.json".
QString SidePath(const QString& script) { return script.chopped(4) + ".json"; }

// A side file that cannot be opened gives a text of its own, so that it is not mistaken for the
// empty name of a script that was never saved.
QString OriginalIn(const QString& script) {
    QFile side(SidePath(script));
    if (!side.open(QIODevice::ReadOnly)) return QStringLiteral("no side file");
    return QJsonDocument::fromJson(side.readAll()).object().value("original").toString();
}

class RecoveryTest : public EditorTest {
  protected:
    void SetUp() override {
        // The folder is emptied before the frame is created, so the new window starts without sets
        // that an earlier test left behind.
        QDir(RecoveryFile::Folder()).removeRecursively();
        EditorTest::SetUp();
    }

    // The path belongs to the present frame: after Restart it names another file, so a test that
    // needs the old one copies it first.
    QString Kept() { return frame->Recovery().File().Path(); }
    bool IsKept() { return QFile::exists(Kept()); }
    void Change() {
        Select("b");
        ASSERT_TRUE(View().InsertCommand(Comment("new"), false));
    }
    // KeepNow writes at once, which spares the tests the delay that normally follows a change.
    void ChangeAndKeep() {
        Change();
        ASSERT_TRUE(frame->Recovery().KeepNow());
        ASSERT_TRUE(IsKept());
    }
    // A new window, as at the next start, after this one ended without
    // closing.
    void Restart() {
        // The old frame has to be gone before the new one looks for changes, because those of a
        // running editor are not offered. Destroying it asks nothing and discards nothing, unlike
        // close().
        frame.reset();
        MessageBoxes::ClearShown();
        frame = std::make_unique<CMainFrame>();
    }
    // Offers the kept changes, answering the question with `answer`;
    // returns the question.
    QString OfferAnswering(QMessageBox::StandardButton answer) {
        QString question;
        // The watch is set up before the offer, which blocks in its question. It stays in scope
        // until the offer returns, since destroying it would stop the timer and leave the box
        // unanswered.
        auto watch = AnswerNextModal([&question, answer](QWidget* modal) {
            QMessageBox* box = As<QMessageBox>(modal);
            ASSERT_NE(box, nullptr);
            question = box->text();
            box->button(answer)->click();
        });
        frame->OfferKeptChanges();
        return question;
    }

    QTemporaryDir mDir;
};

TEST_F(RecoveryTest, WrittenPrivatelyAFewMomentsAfterAChange) {
    frame->Recovery().SetDelay(20);
    Change();
    // Nothing may be written during the change itself; the file comes only once the event loop
    // runs and the shortened delay has passed.
    EXPECT_FALSE(IsKept());
    EXPECT_TRUE(QTest::qWaitFor([this] { return IsKept(); }, 5000));
    EXPECT_EQ(FileOutline(Kept()), Outline());
    EXPECT_EQ(FileOutline(Kept()), "Root{Lloop{a1} b new}");
    EXPECT_EQ(OriginalIn(Kept()), "");
    // The changes may hold anything a script holds, so only the owner can enter the folder or read
    // its files.
    EXPECT_EQ(Modes(RecoveryFile::Folder()), 0700);
    EXPECT_EQ(Modes(Kept()), 0600);
    EXPECT_EQ(Modes(SidePath(Kept())), 0600);
    EXPECT_EQ(Modes(Kept().chopped(4) + ".lock"), 0600);
}

TEST_F(RecoveryTest, NamesTheScriptsFile) {
    const QString path = mDir.filePath("named.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    ChangeAndKeep();
    EXPECT_EQ(OriginalIn(Kept()), path);
}

TEST_F(RecoveryTest, RemovedOnSave) {
    ChangeAndKeep();
    ASSERT_TRUE(Doc().SaveTo(mDir.filePath("saved.trn")));
    EXPECT_FALSE(IsKept());
    EXPECT_FALSE(QFile::exists(SidePath(Kept())));
}

TEST_F(RecoveryTest, RemovedWhenUndoingBackToTheSavedScript) {
    ChangeAndKeep();
    // One undo takes back the only change. The script equals the saved one again, and nothing is
    // left to keep.
    Doc().UndoStack().undo();
    EXPECT_FALSE(IsKept());
}

TEST_F(RecoveryTest, RemovedOnACloseThatDiscardsKeptOnOneCancelled) {
    ChangeAndKeep();
    // A cancelled close leaves the script modified, so its kept changes must outlive it. Only the
    // answer No gives them up.
    MessageBoxes::QueueAnswer(QMessageBox::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(IsKept());
    MessageBoxes::QueueAnswer(QMessageBox::No);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(IsKept());
}

TEST_F(RecoveryTest, NotWrittenAgainAfterDiscardingUntilTheNextChange) {
    ChangeAndKeep();
    MessageBoxes::QueueAnswer(QMessageBox::No);
    ASSERT_TRUE(frame->close());
    // KeepNow gives true although it writes nothing: the result tells that nothing failed, not
    // that a file exists. The frame is closed here but still alive, so it can be asked.
    EXPECT_TRUE(frame->Recovery().KeepNow());
    EXPECT_FALSE(IsKept());
    Change();
    EXPECT_TRUE(frame->Recovery().KeepNow());
    EXPECT_TRUE(IsKept());
}

// One way for a session to end. `agrees` is what the frame tells the session, and `kept` whether
// the recovery file is there afterwards.
struct SessionCase {
    const char* name;
    bool mayAsk;
    QMessageBox::StandardButton answer;  // NoButton: nothing is asked
    bool agrees;
    bool kept;
};

// GoogleTest finds this by name and prints a failing case by its name instead of as raw bytes.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

const SessionCase kSessionCases[] = {
    {"no_questions_keeps_at_once", false, QMessageBox::NoButton, true, true},
    {"cancel_stops_the_logout", true, QMessageBox::Cancel, false, true},
    {"no_discards", true, QMessageBox::No, true, false},
    {"yes_saves", true, QMessageBox::Yes, true, false},
};

class SessionEndTest : public RecoveryTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionEndTest, AsksAsClosingDoes) {
    const SessionCase& c = GetParam();
    // Saved before the change, so that the file's outline at the end shows whether the answer
    // saved: only Yes puts "new" into it.
    const QString path = mDir.filePath("session.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    Change();
    // Asked, the changes were kept before; unasked, they are kept then.
    if (c.answer != QMessageBox::NoButton) {
        ASSERT_TRUE(frame->Recovery().KeepNow());
        MessageBoxes::QueueAnswer(c.answer);
    }
    EXPECT_EQ(frame->AgreeToEndSession(c.mayAsk), c.agrees);
    EXPECT_EQ(IsKept(), c.kept);
    EXPECT_EQ(MessageBoxes::Shown().size(), c.answer == QMessageBox::NoButton ? 0 : 1);
    EXPECT_EQ(FileOutline(path),
              c.answer == QMessageBox::Yes ? "Root{Lloop{a1} b new}" : "Root{Lloop{a1} b}");
}

INSTANTIATE_TEST_SUITE_P(Answers, SessionEndTest, ::testing::ValuesIn(kSessionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, OfferedAtTheNextStartAndSavedToItsFile) {
    const QString path = mDir.filePath("offered.trn");
    ASSERT_TRUE(Doc().SaveTo(path));
    ChangeAndKeep();
    const QString old = Kept();
    // Read before the offer, because an accepted set is removed and its time could no longer be
    // compared with the question.
    const QDateTime written = QFileInfo(old).lastModified();
    Restart();
    const QString question = OfferAnswering(QMessageBox::Yes);
    EXPECT_TRUE(question.contains(path)) << question.toStdString();
    EXPECT_TRUE(question.contains(QLocale().toString(written, QLocale::ShortFormat)))
        << question.toStdString();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b new}");
    EXPECT_TRUE(Doc().IsModified());
    // The script takes its own path back, not that of the recovery file, so a later save goes to
    // the file the user knows.
    EXPECT_EQ(Doc().Path(), path);
    EXPECT_EQ(Doc().Title(), "offered.trn");
    // This window keeps them now, under its own name.
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(IsKept());
    // No undo leads to the file's state.
    EXPECT_FALSE(Doc().UndoStack().canUndo());
    ASSERT_TRUE(Doc().Save());
    EXPECT_EQ(FileOutline(path), "Root{Lloop{a1} b new}");
    EXPECT_FALSE(IsKept());
}

TEST_F(RecoveryTest, ANewScriptsChangesStayUntitled) {
    ChangeAndKeep();
    Restart();
    const QString question = OfferAnswering(QMessageBox::Yes);
    EXPECT_TRUE(question.contains("a new script")) << question.toStdString();
    EXPECT_EQ(Outline(), "Root{Lloop{a1} b new}");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().Path(), "");
    EXPECT_EQ(Doc().Title(), "Script");
}

TEST_F(RecoveryTest, NoDiscardsThemCancelKeepsThemForTheNextStart) {
    ChangeAndKeep();
    const QString old = Kept();
    Restart();
    // The same set goes through three starts: Cancel leaves it, No removes it with its side file,
    // and the last start has nothing left to ask about.
    OfferAnswering(QMessageBox::Cancel);
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_FALSE(Doc().IsModified());
    Restart();
    OfferAnswering(QMessageBox::No);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(SidePath(old)));
    EXPECT_FALSE(Doc().IsModified());
    Restart();
    frame->OfferKeptChanges();
    EXPECT_TRUE(MessageBoxes::Shown().isEmpty());
}

TEST_F(RecoveryTest, AfterOpeningOneTheStatusBarCountsTheSetsLeft) {
    ChangeAndKeep();
    for (int other = 0; other < 2; ++other) {
        // Each editor is destroyed at the end of its turn without being closed, which leaves a set
        // of its own. With the frame's set this makes three.
        CMainFrame editor;
        editor.View().InsertCommand(Comment("other"), false);
        ASSERT_TRUE(editor.Recovery().KeepNow());
    }
    Restart();
    // The list is a temporary and lets go of the sets at the end of this statement; were it held,
    // the offer below would not find them.
    ASSERT_EQ(RecoveryFile::Left().size(), 3u);
    // The first one stays for the next start, the second is opened.
    MessageBoxes::QueueAnswer(QMessageBox::Cancel);
    MessageBoxes::QueueAnswer(QMessageBox::Yes);
    frame->OfferKeptChanges();
    EXPECT_TRUE(Doc().IsModified());
    // Of three sets one was opened, so two stay: the one cancelled and the one never asked about.
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "2 other sets of kept changes stay for the next start");
}

TEST_F(RecoveryTest, ARunningEditorsChangesAreNotOffered) {
    ChangeAndKeep();
    // The fixture's frame is still alive here, and that alone keeps its changes from being offered
    // to the second window.
    CMainFrame second;
    second.OfferKeptChanges();
    EXPECT_TRUE(MessageBoxes::Shown().isEmpty());
    EXPECT_TRUE(IsKept());
}

TEST_F(RecoveryTest, ChangesBeingOfferedAreNotOfferedTwice) {
    ChangeAndKeep();
    Restart();
    // The objects returned hold their sets for as long as they live. A second search therefore
    // finds nothing until the first result is cleared, and then finds the set again.
    std::vector<KeptChanges> offered = RecoveryFile::Left();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(RecoveryFile::Left().empty());
    offered.clear();
    EXPECT_EQ(RecoveryFile::Left().size(), 1u);
}

// Starts the signalled editor with its settings and state in `home`;
// returns its process id once it is ready, or -1.
pid_t StartSignalledEditor(const QString& home) {
    std::vector<QByteArray> settings{"XDG_STATE_HOME=" + QFile::encodeName(home),
                                     "XDG_CONFIG_HOME=" + QFile::encodeName(home)};
    std::vector<char*> environment;
    // These pointers lead into the byte arrays above, so those must neither be changed nor
    // destroyed before execve has used them.
    for (QByteArray& setting : settings) environment.push_back(setting.data());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Inherited entries of the two names are left out, so that each name occurs once and with
        // the new value. The counts 15 and 16 are the lengths of the names with their equals
        // signs, which keeps longer names from matching.
        if (strncmp(*entry, "XDG_STATE_HOME=", 15) != 0 &&
            strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(SIGNALLED_EDITOR_PATH), nullptr};
    int out[2];
    // Both ends close by themselves on exec. The copy that dup2 makes does not inherit this, so
    // the editor keeps its standard output.
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        execve(SIGNALLED_EDITOR_PATH, arguments, environment.data());
        // Reached only when execve fails. It ends the copy at once, without running the exit
        // handlers or flushing the buffers it shares in content with the test process.
        _exit(127);
    }
    // While the test held the writing end, the pipe would never report its end, and a child that
    // died early would cost the whole wait.
    close(out[1]);
    char line[16] = {};
    pollfd ready{out[0], POLLIN, 0};
    // At most 15 bytes are read into the zeroed 16, so the text is always terminated. A child that
    // ends without a word makes poll return early and read give 0, which counts as not ready.
    const bool said = poll(&ready, 1, 20000) == 1 && read(out[0], line, sizeof line - 1) > 0;
    close(out[0]);
    if (!said || std::string(line) != "ready\n") {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

class SignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalTest, KeepsTheChangesThenEndsByTheSignal) {
    QTemporaryDir state;
    const pid_t editor = StartSignalledEditor(state.path());
    ASSERT_GT(editor, 0);
    ASSERT_EQ(kill(editor, GetParam()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(editor, &status, 0), editor);
    // The editor must end by the signal itself, not by an exit code, so that whoever started it
    // sees the true cause.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());

    const QDir folder(state.filePath("tarn/recovery"));
    const QStringList kept = folder.entryList({"*.trn"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(FileOutline(folder.filePath(kept.front())), "Root{kept by a signal}");
    // It is left for the next start.
    const QByteArray own = qgetenv("XDG_STATE_HOME");
    // The search looks in this process's state folder, so the variable points at the editor's for
    // that one call. It is set back before the next ASSERT, which could otherwise leave the test
    // with the wrong folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const std::vector<KeptChanges> left = RecoveryFile::Left();
    qputenv("XDG_STATE_HOME", own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().script, folder.filePath(kept.front()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                             return std::string(platform::SignalName(info.param));
                         });

}  // namespace
}  // namespace tarn::editor::test
