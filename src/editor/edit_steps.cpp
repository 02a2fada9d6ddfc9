/*
 * Carries out the undo steps on the command tree and keeps the view in step. Insert and remove
 * steps pass ownership back and forth: while a command is linked in, the tree holds it and mKept
 * is empty; while it is out, mKept holds it. The raw mCommand pointer stays valid through both.
 * Steps remember places as sibling pointers, so they must be undone and redone in stack order,
 * which restores the neighbours those pointers name.
 */
#include "editor/edit_steps.h"

#include "model/archive.h"
#include "model/base_cmd.h"
#include "model/property.h"
#include "model/tree_edit.h"

namespace tarn::editor {

namespace {

const CBaseCmd* FirstSibling(const CBaseCmd& command) {
    const CBaseCmd* first = &command;
    while (first->mPrev != nullptr) first = first->mPrev;
    return first;
}

// One of `at.prev` and `at.parent` must be set; `parent` is used only when there is no previous
// sibling.
void LinkAt(CBaseCmd& command, TreePlace at) {
    if (at.prev != nullptr) {
        InsertAfter(*at.prev, command);
    } else {
        InsertFirstChild(*at.parent, command);
    }
}

}  // namespace

// Reads mParent from the first sibling only, so it does not depend on the later siblings' own
// mParent.
CBaseCmd* ParentOf(const CBaseCmd& command) { return FirstSibling(command)->mParent; }

// Counts the siblings before `command`: the first gives 0, the third 2. The cost grows with the
// position.
int SiblingIndex(const CBaseCmd& command) {
    int index = 0;
    for (const CBaseCmd* before = command.mPrev; before != nullptr; before = before->mPrev) {
        ++index;
    }
    return index;
}

TreePlace PlaceOf(const CBaseCmd& command) { return {ParentOf(command), command.mPrev}; }

// mKept is declared before mCommand and so is initialized first; mCommand must come from mKept, as
// `command` is empty after the move.
InsertStep::InsertStep(TreeViewUpdates& view, std::unique_ptr<CBaseCmd> command, TreePlace at,
                       const QString& text)
    : QUndoCommand(text), mView(view), mKept(std::move(command)), mCommand(mKept.get()), mAt(at) {}

InsertStep::~InsertStep() = default;

void InsertStep::redo() {
    LinkAt(*mKept.release(), mAt);
    mView.ShowLinked(*mCommand);
}

void InsertStep::undo() {
    // The view goes first, while the command still has its links; only after Detach may mKept own
    // it again.
    mView.HideUnlinked(*mCommand);
    Detach(*mCommand);
    mKept.reset(mCommand);
}

RemoveStep::RemoveStep(TreeViewUpdates& view, CBaseCmd& command, const QString& text)
    : QUndoCommand(text), mView(view), mCommand(&command) {}

RemoveStep::~RemoveStep() = default;

void RemoveStep::redo() {
    // The place must be read before Detach cuts the links that describe it.
    mAt = PlaceOf(*mCommand);
    mView.HideUnlinked(*mCommand);
    Detach(*mCommand);
    mKept.reset(mCommand);
}

void RemoveStep::undo() {
    LinkAt(*mKept.release(), mAt);
    mView.ShowLinked(*mCommand);
}

MoveStep::MoveStep(TreeViewUpdates& view, CBaseCmd& command, TreePlace to, const QString& text)
    : QUndoCommand(text), mView(view), mCommand(command), mTo(to) {}

void MoveStep::redo() {
    mFrom = PlaceOf(mCommand);
    // Detaching and linking run inside the callback, so the view decides what to do before and
    // after the move. mTo.prev must not be the moved command itself, as it has to be in the tree
    // when LinkAt runs.
    mView.ShowMoved(mCommand, [this] {
        Detach(mCommand);
        LinkAt(mCommand, mTo);
    });
}

void MoveStep::undo() {
    mView.ShowMoved(mCommand, [this] {
        Detach(mCommand);
        LinkAt(mCommand, mFrom);
    });
}

std::string PairsOf(CBaseCmd& command) {
    Archive ar;
    StorePairList(command, ar);
    return ar.TakeBytes();
}

PropertiesStep::PropertiesStep(TreeViewUpdates& view, CBaseCmd& command, std::string before,
                               std::string after, const QString& text)
    : QUndoCommand(text),
      mView(view),
      mCommand(command),
      mBefore(std::move(before)),
      mAfter(std::move(after)) {}

void PropertiesStep::redo() {
    // QUndoStack calls redo as soon as a step is pushed, when the edit is already in the command.
    // That first call only clears the flag; later ones load mAfter.
    if (mApplied) {
        mApplied = false;
        return;
    }
    Load(mAfter);
}

void PropertiesStep::undo() { Load(mBefore); }

void PropertiesStep::Load(const std::string& pairs) {
    Archive ar(pairs);
    LoadPairList(mCommand, ar);
    // The label may depend on the pairs just loaded, so it is refreshed last.
    mView.Relabel(mCommand);
}

}  // namespace tarn::editor
