/*
 * Tests searching a script from the main frame: the find actions, the dialog's buttons and keys,
 * and the text matcher beneath them. The fixture builds a small command tree, and Dialog opens the
 * find dialog and sets query and options without searching. A later action or button press then
 * moves the view's selection and writes a position such as "2 of 5" to the status bar, and these
 * two are what the tests read. The matcher is also tested alone, without a frame, on decoded text
 * and on stored bytes.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <string>
#include <vector>

#include "commands/alert_cmd.h"
#include "commands/if_cmd.h"
#include "dialog_harness.h"
#include "editor/command_search.h"
#include "editor/find_dlg.h"
#include "editor/text_codec.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// Script { "Copy the backup"  Alert(title "Backup done", message "all files
// copied")  Lloop { "backup2 staging"  "BACKUP" }  If(%Backups% = x)
// "Café au lait" (in Windows-1252) }
class FindTest : public ::testing::Test {
  protected:
    // InsertFirstChild puts a node ahead of its siblings, so everything is inserted in reverse:
    // the last comment first, "Copy the backup" at the end. Each release() gives up the pointer's
    // ownership, as a node linked into the tree must not be deleted by a local.
    void SetUp() override {
        frame = std::make_unique<CMainFrame>();
        CRootCmd& root = frame->Doc().Script().Root();
        auto alert = std::make_unique<CAlertCmd>();
        alert->mTitle = "Backup done";
        alert->mMessage = "all files copied";
        auto loop = std::make_unique<CListLoopCmd>();
        // Kept because release() empties loop, while the node is needed twice more: for its second
        // child and for its own place under the root.
        CBaseCmd* loopNode = loop.get();
        InsertFirstChild(*loop.release(), *Comment("BACKUP").release());
        InsertFirstChild(*loopNode, *Comment("backup2 staging").release());
        auto test = std::make_unique<CIfCmd>();
        test->mConditions[0].mExp1 = "%Backups%";
        test->mConditions[0].mExp2 = "x";
        // 0xE9 is "é" in Windows-1252. The space after it ends the hex escape.
        CBaseCmd* last = Comment("Caf\xe9 au lait").release();
        InsertFirstChild(root, *last);
        for (CBaseCmd* node :
             {static_cast<CBaseCmd*>(test.release()), loopNode,
              static_cast<CBaseCmd*>(alert.release()), Comment("Copy the backup").release()}) {
            InsertFirstChild(root, *node);
        }
        // The nodes went straight into the document, so the view has to be filled again before it
        // can show or select them.
        frame->View().Refill();
    }

    // Comments by their text as shown, other commands by their tag.
    static std::string Name(const CBaseCmd* command) {
        // Having a name for no command lets a missing selection fail as a readable mismatch
        // instead of a crash.
        if (command == nullptr) return "none";
        return command->Tag() == "Comment" ? ToDisplay(command->GetLabel()).toStdString()
                                           : std::string(command->Tag());
    }
    std::string Selected() { return Name(frame->View().SelectedCommand()); }
    QString Status() { return frame->statusBar()->currentMessage(); }
    void Trigger(int id) { frame->Action(id)->trigger(); }
    // Opens the dialog by its menu action, then overwrites query and options. No search runs here,
    // so the selection is still where it was when the test triggers its first one.
    FindDlg& Dialog(const QString& query, SearchOptions options = {}) {
        Trigger(ID_EDIT_FIND);
        FindDlg* dialog = frame->FindDialog();
        EXPECT_NE(dialog, nullptr);
        dialog->WhatEdit()->setText(query);
        dialog->MatchCaseBox()->setChecked(options.matchCase);
        dialog->WholeWordBox()->setChecked(options.wholeWord);
        return *dialog;
    }

    std::unique_ptr<CMainFrame> frame;
};

struct FindCase {
    const char* name;
    const char* query;
    SearchOptions options;
    // Names as given by Name(). An empty list means that the search must report "Not found".
    std::vector<std::string> matches;  // in tree order
};

// Options are given as match case, then whole word. "backup" in any case finds five commands, "If"
// among them through its condition "%Backups%". As a whole word it finds three: the digit in
// "backup2" and the "s" in "Backups" rule those two out.
const FindCase kFindCases[] = {
    {"any_case_labels_and_properties",
     "backup",
     {},
     {"Copy the backup", "Alert", "backup2 staging", "BACKUP", "If"}},
    {"matching_case", "backup", {true, false}, {"Copy the backup", "backup2 staging"}},
    {"whole_words", "backup", {false, true}, {"Copy the backup", "Alert", "BACKUP"}},
    {"whole_words_matching_case", "Backup", {true, true}, {"Alert"}},
    // The alert's title is in no label.
    {"property_alone", "DONE", {}, {"Alert"}},
    {"condition_inside_a_command", "%backups%", {false, true}, {"If"}},
    {"windows_1252_text_decoded", "CAFÉ", {}, {"Café au lait"}},
    {"whole_word_at_the_end", "lait", {false, true}, {"Café au lait"}},
    {"part_of_a_word_is_no_whole_word", "fil", {false, true}, {}},
};

class FindCaseTest : public FindTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindCaseTest, NextVisitsEachMatchInOrderThenWraps) {
    const FindCase& c = GetParam();
    Dialog(QString::fromUtf8(c.query), c.options);
    const int count = static_cast<int>(c.matches.size());
    // With no match the selection stays on the root, where a freshly filled view starts.
    if (count == 0) {
        Trigger(ID_EDIT_REPEAT);
        EXPECT_EQ(Status(), "Not found");
        EXPECT_EQ(Selected(), "Root");
        return;
    }
    for (int i = 0; i < count; ++i) {
        Trigger(ID_EDIT_REPEAT);
        EXPECT_EQ(Selected(), c.matches[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Status(), QStringLiteral("%1 of %2").arg(i + 1).arg(count));
    }
    // One step past the last match. With five matches this is the sixth press, and it must land on
    // the first again and say so.
    Trigger(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(), c.matches.front());
    EXPECT_EQ(Status(),
              QStringLiteral("1 of %1 (passed the end, continued from the top)").arg(count));
}

TEST_P(FindCaseTest, PreviousVisitsThemBackwards) {
    const FindCase& c = GetParam();
    Dialog(QString::fromUtf8(c.query), c.options);
    const int count = static_cast<int>(c.matches.size());
    // Pressed before the count is looked at, since both the empty case and the wrap below begin
    // with this step.
    Trigger(ID_EDIT_FIND_PREVIOUS);
    if (count == 0) {
        EXPECT_EQ(Status(), "Not found");
        EXPECT_EQ(Selected(), "Root");
        return;
    }
    // Up from the root, the first command, goes round to the last match.
    EXPECT_EQ(Selected(), c.matches.back());
    // QString::arg replaces each occurrence of the lowest marker, so a single argument fills both
    // places: "5 of 5".
    EXPECT_EQ(Status(),
              QStringLiteral("%1 of %1 (passed the top, continued from the end)").arg(count));
    // The last match was visited by the wrap, so the walk starts one before it. With a single
    // match the loop does not run.
    for (int i = count - 2; i >= 0; --i) {
        Trigger(ID_EDIT_FIND_PREVIOUS);
        EXPECT_EQ(Selected(), c.matches[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Status(), QStringLiteral("%1 of %2").arg(i + 1).arg(count));
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, FindCaseTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* text;
    const char* query;
    SearchOptions options;
    bool matches;
};

// A whole word may not touch a letter, digit or underscore, while punctuation is a boundary. In
// "backups backup" the occurrence at 0 fails because an "s" follows, and the matcher must go on to
// the one at 8. An empty query matches nothing, although every text contains an empty string.
const TextCase kTextCases[] = {
    {"inside_a_word", "Backups", "kup", {}, true},
    {"case_differs", "Backups", "BACK", {true, false}, false},
    {"non_ascii_case", "ÉTÉ", "été", {}, true},
    {"word_between_punctuation", "(backup).", "backup", {false, true}, true},
    {"underscore_joins_words", "backup_old", "backup", {false, true}, false},
    {"digit_joins_words", "backup2", "backup", {false, true}, false},
    {"a_later_occurrence_is_whole", "backups backup", "backup", {false, true}, true},
    {"whole_text", "backup", "backup", {true, true}, true},
    {"empty_query", "backup", "", {}, false},
};

class TextMatchTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextMatchTest, MatchesUnderTheOptions) {
    const TextCase& c = GetParam();
    const TextMatcher matcher(QString::fromUtf8(c.query), c.options);
    EXPECT_EQ(matcher.Matches(QString::fromUtf8(c.text)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextMatchTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored bytes match as the text the tree shows for them, whether ASCII or
// not: the Kelvin sign folds to "k", Windows-1252's 0xC9 is "É".
TEST(StoredTextMatchTest, BytesMatchAsTheirDisplayedText) {
    // The Kelvin sign's literal is split before "eep" because "e" is a hex digit and would be read
    // as part of the escape.
    const char* texts[] = {"Backups",
                           "backup_old",
                           "(backup).",
                           "backups backup",
                           "BACK UP",
                           "\xe2\x84\xaa"
                           "eep",
                           "Caf\xc9 BACKUP",
                           "",
                           "b"};
    // "caf\xc3\xa9" is "café" in UTF-8, to be met by the stored single byte 0xC9.
    const char* queries[] = {"backup", "BACK", "kEEP", "caf\xc3\xa9", "b", "up"};
    const SearchOptions options[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const char* text : texts) {
        for (const char* query : queries) {
            for (const SearchOptions option : options) {
                const TextMatcher matcher(QString::fromUtf8(query), option);
                // Compares the overload for stored bytes with the one for decoded text, in 9 x 6 x
                // 4 = 216 combinations. It asks for agreement, not for a particular answer.
                EXPECT_EQ(matcher.Matches(std::string(text)), matcher.Matches(ToDisplay(text)))
                    << text << " / " << query << " " << option.matchCase << option.wholeWord;
            }
        }
    }
    // The loop would also pass if both overloads missed the Kelvin sign, so this fixes the answer
    // itself.
    EXPECT_TRUE(TextMatcher(QStringLiteral("keep"), {})
                    .Matches(std::string("\xe2\x84\xaa"
                                         "eep")));
}

TEST_F(FindTest, AfterAnEditNextCountsTheTreeAsItIsNow) {
    Dialog(QStringLiteral("backup"));
    Trigger(ID_EDIT_REPEAT);
    ASSERT_EQ(Status(), "1 of 5");
    // The new comment stands ahead of the alert, which moves from second of 5 to third of 6. A
    // list of matches kept from the first search would still say "2 of 5".
    ASSERT_TRUE(frame->View().InsertCommand(Comment("backup again"), false));
    Trigger(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(), "Alert");
    EXPECT_EQ(Status(), "3 of 6");
    // Undoing takes the comment out again, so the count is back at 5 and the step up from the
    // alert reaches the first match.
    frame->Doc().UndoStack().undo();
    Trigger(ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(Selected(), "Copy the backup");
    EXPECT_EQ(Status(), "1 of 5");
    frame->View().DeleteSelected();
    // Selecting the root fixes where the next search begins, whatever the deletion left selected.
    frame->View().setCurrentItem(frame->View().RootItem());
    Trigger(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(), "Alert");
    EXPECT_EQ(Status(), "1 of 4");
}

// The keys go to the text field, which must not swallow them. Two presses reach the second match
// and Shift+F3 steps back to the first.
TEST_F(FindTest, F3AndShiftF3WorkInTheDialog) {
    FindDlg& dialog = Dialog(QStringLiteral("backup"));
    ShowActive(dialog);
    QTest::keyClick(dialog.WhatEdit(), Qt::Key_F3);
    QTest::keyClick(dialog.WhatEdit(), Qt::Key_F3);
    EXPECT_EQ(Selected(), "Alert");
    QTest::keyClick(dialog.WhatEdit(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "Copy the backup");
}

TEST_F(FindTest, SearchesOnFromTheSelectedCommand) {
    Dialog(QStringLiteral("backup"));
    // The root's second child, the alert, is selected without a search. The next match is then the
    // third, which shows that searching goes by the selection and not by a remembered position.
    frame->View().setCurrentItem(
        frame->View().ItemFor(*frame->Doc().Script().Root().mChild->mNext));
    ASSERT_EQ(Selected(), "Alert");
    Trigger(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(), "backup2 staging");
    EXPECT_EQ(Status(), "3 of 5");
    Trigger(ID_EDIT_FIND_PREVIOUS);
    Trigger(ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(Selected(), "Copy the backup");
    EXPECT_EQ(Status(), "1 of 5");
}

// From the only match the search goes all round and returns to it. That counts as a wrap, not as
// "Not found".
TEST_F(FindTest, TheOnlyMatchIsFoundAgainAsAWrap) {
    Dialog(QStringLiteral("staging"));
    Trigger(ID_EDIT_REPEAT);
    Trigger(ID_EDIT_REPEAT);
    EXPECT_EQ(Selected(), "backup2 staging");
    EXPECT_EQ(Status(), "1 of 1 (passed the end, continued from the top)");
}

TEST_F(FindTest, NotFoundKeepsTheSelection) {
    Dialog(QStringLiteral("backup"));
    Trigger(ID_EDIT_REPEAT);
    ASSERT_EQ(Selected(), "Copy the backup");
    // Changed while the dialog is open; the next search has to use the new text and not the one
    // that found the selected comment.
    frame->FindDialog()->WhatEdit()->setText(QStringLiteral("nowhere"));
    Trigger(ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(Status(), "Not found");
    EXPECT_EQ(Selected(), "Copy the backup");
}

TEST_F(FindTest, TheDialogsButtonsFindNextAndPrevious) {
    FindDlg& dialog = Dialog(QStringLiteral("backup"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.NextButton()->click();
    dialog.NextButton()->click();
    EXPECT_EQ(Selected(), "Alert");
    dialog.PreviousButton()->click();
    EXPECT_EQ(Selected(), "Copy the backup");
    // Without a text both buttons are disabled, so a click cannot start an empty search.
    dialog.WhatEdit()->clear();
    EXPECT_FALSE(dialog.NextButton()->isEnabled());
    EXPECT_FALSE(dialog.PreviousButton()->isEnabled());
}

TEST_F(FindTest, NextWithoutATextOpensTheDialog) {
    // No dialog exists until it is first needed. Find Next then has no text to look for, so it
    // opens the dialog and leaves the selection alone.
    EXPECT_EQ(frame->FindDialog(), nullptr);
    Trigger(ID_EDIT_REPEAT);
    ASSERT_NE(frame->FindDialog(), nullptr);
    EXPECT_TRUE(frame->FindDialog()->isVisible());
    EXPECT_EQ(Selected(), "Root");
}

TEST_F(FindTest, TheEditMenuItemsHaveTheirKeys) {
    const struct {
        int id;
        QKeySequence key;
    } items[] = {{ID_EDIT_FIND, QKeySequence(Qt::CTRL | Qt::Key_F)},
                 {ID_EDIT_REPEAT, QKeySequence(Qt::Key_F3)},
                 {ID_EDIT_FIND_PREVIOUS, QKeySequence(Qt::SHIFT | Qt::Key_F3)}};
    for (const auto& item : items) {
        QAction* action = frame->Action(item.id);
        // Ends the test on a missing action, since the checks below dereference it.
        ASSERT_NE(action, nullptr) << item.id;
        EXPECT_EQ(action->shortcut(), item.key) << item.id;
        EXPECT_FALSE(action->statusTip().isEmpty()) << item.id;
        EXPECT_FALSE(action->toolTip().isEmpty()) << item.id;
    }
}

}  // namespace
}  // namespace tarn::editor::test
