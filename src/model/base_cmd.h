// CBaseCmd: the tree links and the virtual operations of every command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/command_pool.h"
#include "model/property.h"

namespace tarn {

class Archive;
class CScript;
class CVariableStore;

// Run statuses: RUN_OK carries on, every other value ends the whole script.
// A scoped type, so that no other number passes for a status; the numbers are
// the run's exit status.
enum class RunStatus : int32_t {
    RUN_OK = 0,
    RUN_USER_ABORT = 1,
    RUN_SCRIPT_ERROR = 2,
    RUN_EXIT = 3,
    RUN_SYSTEM_ERROR = 4,
    // An Exit that ends the run as a failure, so that what started it
    // (a timer, a playbook) sees one.
    RUN_FAILED = 5,
};
using enum RunStatus;

class CBaseCmd : public PropertyRecord {
  public:
    // A bare command, made only from the tag "Base", which nothing writes.
    CBaseCmd() : CBaseCmd(0, 1, 0) {}
    // Destroys the next sibling and the first child, with everything after
    // and below them, without recursion.
    ~CBaseCmd() override;

    CBaseCmd(const CBaseCmd&) = delete;
    CBaseCmd& operator=(const CBaseCmd&) = delete;

    // Commands live in the command pool: a load makes one per record.
    static void* operator new(size_t size) { return command_pool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept {
        command_pool::Release(block, size);
    }

    // Stores or loads this command's record: its tag (not for the root),
    // its following siblings, its subtree, its pairs and "End". Walks the
    // tree along its links without recursion, so depth costs no call stack.
    void Serialize(Archive& ar);

    // The common run wrapper, which ends in Execute. Its body is the
    // runtime's (InstallRunWrapper), so the model links without it.
    RunStatus Run(CScript& script);
    virtual RunStatus Execute(CScript& script);

    virtual std::string GetLabel() const;
    // Opens the property dialog through the installed editor; nonzero on OK.
    virtual int32_t EditProperties();

    // The type tag written before the record (the root of a tree writes
    // none).
    virtual std::string_view Tag() const;
    void VisitProperties(PropertyVisitor& visitor) override;
    // Called after the command's pairs were loaded.
    virtual void DeclareVariables(CVariableStore& store) const;

    int32_t mIsContainer;
    int32_t mCanHaveSiblings;
    int32_t mImage;
    // A debug run stops before this command as if Step had been pressed.
    // Kept for the editing session only: never stored in a file, and a copy
    // does not have it.
    bool mBreakpoint = false;
    CBaseCmd* mNext = nullptr;    // owned
    CBaseCmd* mPrev = nullptr;    // not owned; null on a first child
    CBaseCmd* mChild = nullptr;   // owned
    CBaseCmd* mParent = nullptr;  // not owned; set only on a first child

  protected:
    CBaseCmd(int32_t isContainer, int32_t canHaveSiblings, int32_t image)
        : mIsContainer(isContainer), mCanHaveSiblings(canHaveSiblings), mImage(image) {}
};

// Every CScript installs the runtime's wrapper, so a command can only be
// run once one is in place.
using RunWrapper = RunStatus (*)(CBaseCmd& command, CScript& script);
void InstallRunWrapper(RunWrapper wrapper);

}  // namespace tarn
