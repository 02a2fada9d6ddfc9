// List Loop: how the list splits into values, when each value is expanded,
// and what the loop variable holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/assign_cmd.h"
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
        auto& loop = AddChild<CListLoopCmd>(root);
        loop.mList = std::move(list);
        loop.mVariable = "v";
        AddChild<ProbeCmd>(loop, "record", [this, action](CScript& s) {
            seen.push_back(s.Variables().GetValue("v"));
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

TEST_F(ListLoopTest, EachValueIsExpandedWhenItsIterationStarts) {
    AddAssign(root, "x", "a");
    auto& loop = AddRecordingLoop("[x]\r\n[x]\r\n[x");
    AddAssign(loop, "x", "[x]+");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"a", "a+", "[x"}));
}

TEST_F(ListLoopTest, AValueMayReferToTheLoopVariable) {
    AddRecordingLoop("a\r\n[v]b\r\n<[v]>\r\n[v]");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, (Values{"a", "ab", "<ab>", "<ab>"}));
}

TEST_F(ListLoopTest, AValueThatExpandsToLineBreaksIsStillOneIteration) {
    AddAssign(root, "lines", "p\r\nq");
    AddRecordingLoop("[lines]");
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    EXPECT_EQ(seen, Values{"p\r\nq"});
}

TEST_F(ListLoopTest, AChildsStatusEndsTheLoopBeforeTheNextValueIsStored) {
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
                                 c.mList = "a\r\nb";
                                 c.mVariable = "v";
                             }),
                             "For all items in list"}),
                         test::LabelCaseName);

}  // namespace
}  // namespace tarn
