// Building scripts in code: appending commands to a tree, and a probe
// command that counts its runs and acts as the test says.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/base_cmd.h"
#include "model/tree_edit.h"

namespace tarn::test {

// Appends a new Cmd as the last child of `parent`; the tree owns it.
template <typename Cmd, typename... Args>
Cmd& AddChild(CBaseCmd& parent, Args&&... args) {
    auto cmd = std::make_unique<Cmd>(std::forward<Args>(args)...);
    CBaseCmd* last = parent.mChild;
    while (last != nullptr && last->mNext != nullptr) last = last->mNext;
    const bool added = last == nullptr ? InsertFirstChild(parent, *cmd) : InsertAfter(*last, *cmd);
    if (!added) throw std::logic_error("the command cannot be added there");
    return *cmd.release();
}

// A leaf with a fixed label. Execute counts the run and returns the
// action's status (RUN_OK without an action).
class ProbeCmd : public CBaseCmd {
  public:
    using Action = std::function<RunStatus(CScript&)>;

    explicit ProbeCmd(std::string label, Action action = {})
        : CBaseCmd(0, 1, 0), mLabel(std::move(label)), mAction(std::move(action)) {}

    std::string GetLabel() const override { return mLabel; }
    RunStatus Execute(CScript& script) override {
        ++mRuns;
        return mAction ? mAction(script) : RUN_OK;
    }
    int Runs() const { return mRuns; }

  private:
    std::string mLabel;
    Action mAction;
    int mRuns = 0;
};

}  // namespace tarn::test
