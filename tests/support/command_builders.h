// Builders of the commands that change files, the registry or start a
// program, for the tables of cases that run each of them: a Build adds its
// command to a script whose test folder is `dir`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "commands/file_action_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/write_cmd.h"
#include "model/root_cmd.h"
#include "runtime/script.h"
#include "support/script_builder.h"

namespace tarn::test {

using Build = std::function<void(CRootCmd& root, const std::string& dir)>;

constexpr int32_t kCurrentUser = 1;  // HKEY_CURRENT_USER

// `text` with each "DIR" replaced by `dir`.
inline std::string WithDir(std::string text, const std::string& dir) {
    for (size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, dir);
        at += dir.size();
    }
    return text;
}

// `name` in `dir`, but for an empty or absolute one.
inline std::string InDir(const std::string& name, const std::string& dir) {
    return name.empty() || name[0] == '/' ? name : dir + "/" + name;
}

// `mode` 0 for a file, 1 a folder, 2 a volume, whose `dest` is a label. An
// action that sets attributes sets Hidden.
inline Build FileAction(int32_t mode, int32_t action, std::string source, std::string dest = {}) {
    return [=](CRootCmd& root, const std::string& dir) {
        auto& cmd = AddChild<CFileActionCmd>(root);
        cmd.mMode = mode;
        cmd.mAction = action;
        cmd.mSource = InDir(source, dir);
        cmd.mDest = mode == 2 ? dest : InDir(dest, dir);
        cmd.mUpdateHidden = 1;
        cmd.mHidden = 1;
    };
}

// Writes "new" to `file`.
inline Build Write(std::string file, int32_t append = 0) {
    return [=](CRootCmd& root, const std::string& dir) {
        auto& cmd = AddChild<CWriteCmd>(root);
        cmd.mFile = InDir(file, dir);
        cmd.mMessage = "new";
        cmd.mAppend = append;
    };
}

// Acts on the value "name" (42 for a set) of `item` under HKEY_CURRENT_USER;
// `mode` 0 for the key itself.
inline Build Registry(int32_t mode, int32_t action, std::string item,
                      int32_t type = CRegAccessCmd::TYPE_TEXT) {
    return [=](CRootCmd& root, const std::string&) {
        auto& cmd = AddChild<CRegAccessCmd>(root);
        cmd.mMode = mode;
        cmd.mAction = action;
        cmd.mRoot = kCurrentUser;
        cmd.mItem = item;
        cmd.mValueName = "name";
        cmd.mValue = "42";
        cmd.mType = type;
    };
}

// A Run or an Execute of `line`, where DIR stands for the test folder.
template <typename Program>
Build Start(std::string line, std::string variable = "rc", int32_t wait = 1) {
    return [=](CRootCmd& root, const std::string& dir) {
        auto& cmd = AddChild<Program>(root);
        cmd.mCommand = WithDir(line, dir);
        cmd.mVariable = variable;
        cmd.mWait = wait;
    };
}

// A script of what `build` adds, without the progress window and the
// closing message, that goes on past a system error: what it reports is
// all a test reads.
inline std::unique_ptr<CScript> QuietScript(const Build& build, const std::string& dir = {}) {
    auto root = std::make_unique<CRootCmd>();
    root->mProgress.Progress = 0;
    root->mShowOkAtEnd = 0;
    root->mError.SystemError = POLICY_IGNORE;
    build(*root, dir);
    return std::make_unique<CScript>(std::move(root));
}

}  // namespace tarn::test
