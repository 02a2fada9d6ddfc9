// List Loop: how the list splits into values, when each value is expanded,
// and what the loop variable holds afterwards.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "commands/list_items.h"
#include "commands/list_loop_cmd.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;
using test::ProbeCmd;
using test::ScriptedHost;
using Values = std::vector<std::string>;

class ListLoopTest : public testing::Test {
  protected:
    // The body can use root although it is declared further down: all members are initialised
    // before the body runs.
    ListLoopTest() { root.mProgress.Progress = 0; }

    CAssignCmd& AddAssign(CBaseCmd& parent, std::string variable, std::string value) {
        auto& assign = AddChild<CAssignCmd>(parent);
        assign.mVariable = std::move(variable);
        assign.mValue = std::move(value);
        return assign;
    }

    // A List Loop over `list` into "v" whose child records each value; the
    // action decides the child's status.
    CListLoopCmd& AddRecordingLoop(std::string list, ProbeCmd::Action action = {}) {
        // The recording probe is the loop's first child, so it sees each value before children
        // that a test adds to the returned loop can change it.
        auto& loop = AddChild<CListLoopCmd>(root);
        loop.mList = std::move(list);
        loop.mVariable = "v";
        // The action is captured by copy because the probe runs it after this function has
        // returned.
        AddChild<ProbeCmd>(loop, "record", [this, action](CScript& s) {
            seen.push_back(s.Variables().GetValue("v"));
            // The value is recorded before the action is asked, so the value that stops a loop is
            // also in `seen`. Without an action the child always succeeds.
            return action ? action(s) : RUN_OK;
        });
        return loop;
    }

    CScript script;
    CRootCmd& root = script.Root();
    ScriptedHost host;
    Values seen;
};

struct SplitCase {
    const char* name;
    std::string list;
    Values values;
};

// Only \r and \n split, in any mix, and a run of them counts as one break. Bytes next to them in
// value do not: in "\x0e\x0d" the first belongs to the item and the second, which is \r, ends it.
// A line of blanks is a value, an empty line is not.
const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"OnlyLineBreaks", "\r\n\n\r\r\r\n", {}},
    {"Lines", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
    {"EmptyLineGivesNoIteration", "one\r\n\r\ntwo\r\nthree", {"one", "two", "three"}},
    {"BreaksInAnyOrderAndNumber", "a\nb\rc\n\r\n\rd\n\n", {"a", "b", "c", "d"}},
    {"LeadingBreaks", "\r\n\r\nfirst\r\nsecond", {"first", "second"}},
    {"LastLineWithoutBreak", "only", {"only"}},
    {"BlankOnlyLineIsAValue", "a\r\n   \r\nb", {"a", "   ", "b"}},
    {"LongLinesBreakAtAnyByte",
     "0123456789abcdef\r\n0123456\n01234567\r012345678\n\n0123456789abcdefg",
     {"0123456789abcdef", "0123456", "01234567", "012345678", "0123456789abcdefg"}},
    {"OtherControlAndHighBytesAreValueBytes",
     "tab\tvt\vff\fnul\x01\x7f\x80\xff long\t\t\t\t\t\t\t\t\r\n\xe9t\xe9 \x0e\x0d",
     {"tab\tvt\vff\fnul\x01\x7f\x80\xff long\t\t\t\t\t\t\t\t", "\xe9t\xe9 \x0e"}},
    {"ValuesKeepBlanksAndTabs",
     " lead\r\ntrail \r\n\tin side\t",
     {" lead", "trail ", "\tin side\t"}},
};

class ListSplitTest : public ListLoopTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(ListSplitTest, GivesOneIterationPerNonEmptyLine) {
    // Gives the variable a known value, so that a list without items can be seen to leave it
    // untouched.
    AddAssign(root, "v", "before");
    AddRecordingLoop(GetParam().list);
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, GetParam().values);
    const Values& values = GetParam().values;
    EXPECT_EQ(script.Variables().GetValue("v"), values.empty() ? "before" : values.back())
        << "the variable keeps the last value, or is left alone";
}

INSTANTIATE_TEST_SUITE_P(Lists, ListSplitTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return info.param.name;
                         });

// An item and whether it holds a '['. A ']' alone does not count. The comparison is needed to
// check whole vectors at once.
struct Item {
    std::string text;
    bool hasBracket;
    bool operator==(const Item&) const = default;
};

// Lines one byte at a time, the plainest reading of the split.
std::vector<Item> SplitByteByByte(const std::string& list) {
    std::vector<Item> items;
    std::string line;
    // Runs one step past the last byte so that the end of the text closes the final line as a
    // break would. The size is compared first, so that step reads no byte as text.
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == '\r' || list[i] == '\n') {
            // Dropping empty lines here is what turns "a\r\n\r\nb" into two items.
            if (!line.empty()) items.push_back({line, line.find('[') != std::string::npos});
            line.clear();
        } else {
            line += list[i];
        }
    }
    return items;
}

// Items of every length from 0 to 40 and runs of up to 20 line breaks, so
// that items, breaks and brackets fall on every place of the bytes that the
// split looks at together.
TEST(ListItemsTest, ItemsAndTheirBracketsAreThoseOfALineByLineSplit) {
    // The fixed seed gives the same lists on each run, so the list number in a failure is enough
    // to find it again.
    std::mt19937 random(7);
    // Holds '[' for the flag, ']' that must not set it, and \x0e, the byte right after \r, which
    // must not be taken for a break.
    const std::string itemBytes = "ab[ \t]\x0e";
    for (int list = 0; list < 200; ++list) {
        std::string text;
        for (int item = 0; item < 30; ++item) {
            // A length of 0 joins the breaks on both sides into one longer run.
            const int length = static_cast<int>(random() % 41);
            for (int k = 0; k < length; ++k) text += itemBytes[random() % itemBytes.size()];
            const int breaks = 1 + static_cast<int>(random() % 20);
            for (int k = 0; k < breaks; ++k) text += random() % 2 == 0 ? '\r' : '\n';
        }
        // Every second list ends in an item without a break, the others in breaks.
        if (list % 2 == 0) text += "last";
        std::vector<Item> items;
        ListItems split(text);
        // A view that each Next sets anew, so the loop copies it into a string before going on.
        std::string_view item;
        bool hasBracket = false;
        while (split.Next(item, hasBracket)) items.push_back({std::string(item), hasBracket});
        ASSERT_EQ(items, SplitByteByByte(text)) << "list " << list;
    }
}

// Puts the bracket at the start, near the start and as far in as byte 24, with items without one
// in between, since an item whose bracket is missed would be stored unexpanded.
TEST_F(ListLoopTest, AReferenceAnywhereInALongListIsExpanded) {
    AddAssign(root, "x", "X");
    AddRecordingLoop(
        "plain\r\n0123456789abcd[x]\r\n[x]0123456789abcdefgh\r\np[x]\r\n"
        "0123456789abcdefghijklmn[x]\r\nno bracket here\r\n[x]\r\nend");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"plain", "0123456789abcdX", "X0123456789abcdefgh", "pX",
                            "0123456789abcdefghijklmnX", "no bracket here", "X", "end"}));
}

// The next value comes from the list and not from the variable. The child runs after the last
// value is stored, so its text is what remains.
TEST_F(ListLoopTest, AChildThatAssignsTheLoopVariableDoesNotChangeTheNextValue) {
    auto& loop = AddRecordingLoop("first\r\nsecond\r\nthird");
    AddAssign(loop, "v", "changed by the child");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"first", "second", "third"}));
    EXPECT_EQ(script.Variables().GetValue("v"), "changed by the child");
}

// The inner loop's second item reads the v that its own first item has just set: "[v]y" gives "xy"
// and not "ay". The outer loop still goes on to "b".
TEST_F(ListLoopTest, ANestedLoopOverTheSameVariableLeavesTheOuterListAlone) {
    auto& outer = AddRecordingLoop("a\r\nb");
    auto& inner = AddChild<CListLoopCmd>(outer);
    inner.mList = "x\r\n[v]y";
    inner.mVariable = "v";
    AddChild<ProbeCmd>(inner, "inner", [this](CScript& s) {
        seen.push_back("inner " + s.Variables().GetValue("v"));
        return RUN_OK;
    });
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"a", "inner x", "inner xy", "b", "inner x", "inner xy"}));
}

// The child appends "+" after each value, so the second "[x]" gives "a+"; expanding the whole list
// beforehand would give "a" twice. The last item has no closing bracket and stays as written.
TEST_F(ListLoopTest, EachValueIsExpandedWhenItsIterationStarts) {
    AddAssign(root, "x", "a");
    auto& loop = AddRecordingLoop("[x]\r\n[x]\r\n[x");
    AddAssign(loop, "x", "[x]+");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"a", "a+", "[x"}));
}

// A value is expanded before it is stored, so it sees the one before: "a", then "[v]b" gives "ab",
// "<[v]>" gives "<ab>", and "[v]" repeats that.
TEST_F(ListLoopTest, AValueMayReferToTheLoopVariable) {
    AddRecordingLoop("a\r\n[v]b\r\n<[v]>\r\n[v]");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"a", "ab", "<ab>", "<ab>"}));
}

// The list is split first and expanded afterwards, so breaks that come out of a variable do not
// split again.
TEST_F(ListLoopTest, AValueThatExpandsToLineBreaksIsStillOneIteration) {
    AddAssign(root, "lines", "p\r\nq");
    AddRecordingLoop("[lines]");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, Values{"p\r\nq"});
}

TEST_F(ListLoopTest, AChildsStatusEndsTheLoopBeforeTheNextValueIsStored) {
    // The error comes during "b", after it was recorded. "c" must then never reach the variable,
    // and the command after the loop must not run.
    AddRecordingLoop("a\r\nb\r\nc", [](CScript& s) {
        return s.Variables().GetValue("v") == "b" ? RUN_SCRIPT_ERROR : RUN_OK;
    });
    auto& next = AddChild<ProbeCmd>(root, "next");
    EXPECT_EQ(script.RunScript(host, false), RUN_SCRIPT_ERROR);
    EXPECT_EQ(seen, (Values{"a", "b"}));
    EXPECT_EQ(script.Variables().GetValue("v"), "b");
    EXPECT_EQ(next.Runs(), 0);
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(
    ListLoop, CommandRecordTest,
    testing::Values(test::Record("Lloop", 1, 6, TextPair("List", "") + TextPair("Variable", ""))),
    test::RecordCaseName);

INSTANTIATE_TEST_SUITE_P(ListLoop, CommandLabelTest,
                         testing::Values(test::LabelCase{
                             "List", test::With<CListLoopCmd>([](CListLoopCmd& c) {
                                 // Both fields are filled to show that neither appears in the
                                 // label, which is a fixed text.
                                 c.mList = "a\r\nb";
                                 c.mVariable = "v";
                             }),
                             "For all items in list"}),
                         test::LabelCaseName);

}  // namespace
}  // namespace tarn
