// A script that holds one command of every class, with containers nested
// inside containers and non-default fields.
#pragma once

#include <memory>
#include <set>
#include <string_view>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_types.h"
#include "commands/exit_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/while_cmd.h"
#include "commands/write_cmd.h"
#include "model/root_cmd.h"
#include "model/tree_walk.h"
#include "tree_checks.h"

namespace tarn::model_test {

// Variables the loaded script declares: file, host, item, key, rc, rc2,
// size, total. The Alert's and the Registry Access's names are not declared.
inline std::unique_ptr<CRootCmd> MakeScriptWithEveryCommand() {
    // Nodes are built detached and then moved into the tree. AppendChild returns a raw pointer to
    // the moved node, and that pointer is kept only where children are to be added, since the
    // local unique_ptr is null after the move.
    auto root = std::make_unique<CRootCmd>();
    // The corruption tests look for this text with ReplaceOnce, so it must occur exactly once in
    // the stored image; a second field with the same text would break them.
    root->mProgress.Caption = "Every command";

    auto alert = std::make_unique<CAlertCmd>();
    alert->mMessage = "Start?";
    alert->mButtons = CAlertCmd::BUTTONS_YES_NO;
    alert->mVariable = "answer";
    AppendChild(*root, std::move(alert));

    auto write = std::make_unique<CWriteCmd>();
    write->mFile = "/tmp/log.txt";
    write->mMessage = "[:date]";
    AppendChild(*root, std::move(write));

    auto file = std::make_unique<CFileActionCmd>();
    file->mAction = CFileActionCmd::ACTION_SET_ATTRIBUTES;
    file->mSource = "a.txt";
    file->mUpdateHidden = 1;
    AppendChild(*root, std::move(file));

    auto floop = std::make_unique<CFileLoopCmd>();
    floop->mFileSpec = "*.txt";
    floop->mVariable = "file";
    CFileLoopCmd* files = AppendChild(*root, std::move(floop));
    auto finfo = std::make_unique<CFileInfoCmd>();
    finfo->mFile = "[file]";
    finfo->mInfoType = 5;
    finfo->mVariable = "size";
    AppendChild(*files, std::move(finfo));
    auto lloop = std::make_unique<CListLoopCmd>();
    lloop->mList = "a\r\nb";
    lloop->mVariable = "item";
    // Goes under the file loop, not the root, which puts the Assign below at the third level: file
    // loop, list loop, Assign.
    CListLoopCmd* items = AppendChild(*files, std::move(lloop));
    auto assign = std::make_unique<CAssignCmd>();
    assign->mVariable = "total";
    assign->mValue = "[total][item]";
    AppendChild(*items, std::move(assign));
    AppendChild(*items, Comment("inside the list"));

    auto ifCmd = std::make_unique<CIfCmd>();
    // Slot 1 is filled and slot 0 keeps its defaults, so the two conditions differ and a mix-up of
    // the slots changes the result.
    ifCmd->mConditions[1].mExp1 = "[size]";
    ifCmd->mConditions[1].mInterp = INTERP_INTEGER;
    ifCmd->mConditions[1].mOperator = 3;
    ifCmd->mConditions[1].mExp2 = "100";
    ifCmd->mNot[1] = 1;
    // The If needs a sibling after it, here the Run: the lower-case tag test searches for the tag
    // followed by a next-sibling flag of 1.
    CIfCmd* test = AppendChild(*root, std::move(ifCmd));
    CWhileCmd* loop = AppendChild(*test, std::make_unique<CWhileCmd>());
    AppendChild(*loop, std::make_unique<CExitCmd>());

    auto run = std::make_unique<CRunCmd>();
    run->mCommand = "true";
    run->mVariable = "rc";
    AppendChild(*root, std::move(run));
    auto execute = std::make_unique<CExecuteCmd>();
    // The line break inside the text has to survive storing and loading as part of one field.
    execute->mCommand = "echo one\r\necho two";
    execute->mVariable = "rc2";
    execute->mWait = 0;
    AppendChild(*root, std::move(execute));
    // Keep this the only Sysinfo command, because a corruption test replaces its tag and demands a
    // single match.
    auto sysinfo = std::make_unique<CSysInfoCmd>();
    sysinfo->mInfoType = 9;
    sysinfo->mVariable = "host";
    AppendChild(*root, std::move(sysinfo));
    auto regAccess = std::make_unique<CRegAccessCmd>();
    regAccess->mMode = 1;
    regAccess->mAction = CRegAccessCmd::ACTION_GET;
    regAccess->mRoot = 1;
    regAccess->mItem = "Software\\Tarn";
    regAccess->mValueName = "Path";
    regAccess->mValueVar = "value";
    regAccess->mTypeVar = "type";
    AppendChild(*root, std::move(regAccess));
    auto regLoop = std::make_unique<CRegLoopCmd>();
    regLoop->mRoot = 2;
    regLoop->mKey = "Software";
    regLoop->mVariable = "key";
    CRegLoopCmd* keys = AppendChild(*root, std::move(regLoop));
    AppendChild(*keys, Comment("inside the registry loop"));

    // A type left out above joins with its defaults, so that the script
    // holds every type of the table.
    std::set<std::string_view> held;
    // The walk is complete before the loop below appends anything, so the tree does not change
    // while it is being walked. It covers nested nodes too: the While inside the If counts as held
    // and is not added again.
    ForEachInTree(static_cast<const CBaseCmd&>(*root),
                  [&held](const CBaseCmd& node, size_t) { held.insert(node.Tag()); });
    // Additions become last children of the root, in table order. Types that are not Insertable()
    // are passed over even when absent from the tree.
    for (const CommandType& type : CommandTypes()) {
        if (type.Insertable() && !held.contains(type.tag)) AppendChild(*root, type.make());
    }
    return root;
}

}  // namespace tarn::model_test
