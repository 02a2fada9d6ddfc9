// The undo steps of the tree: each keeps what it needs to give back the
// exact tree, a removed subtree itself rather than its text.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <memory>
#include <string>

namespace tarn {
class CBaseCmd;
}

namespace tarn::editor {

// Where a command sits: after `prev`, or first below `parent` when there is
// no previous sibling.
struct TreePlace {
    tarn::CBaseCmd* parent = nullptr;
    tarn::CBaseCmd* prev = nullptr;
};

// The container of `command` (null for the root).
CBaseCmd* ParentOf(const CBaseCmd& command);
// The position of `command` among its siblings.
int SiblingIndex(const CBaseCmd& command);
TreePlace PlaceOf(const CBaseCmd& command);

// What the steps change in the view besides the tree itself.
class TreeViewUpdates {
  public:
    virtual ~TreeViewUpdates() = default;
    // `command` has just been linked in: its items appear and it is selected.
    virtual void ShowLinked(CBaseCmd& command) = 0;
    // `command` is about to leave the tree: its items go.
    virtual void HideUnlinked(CBaseCmd& command) = 0;
    virtual void Relabel(CBaseCmd& command) = 0;
    // `relink` moves `command` with its subtree elsewhere in the tree; its
    // items go along and it is selected.
    virtual void ShowMoved(CBaseCmd& command, const std::function<void()>& relink) = 0;
};

// A new, pasted or re-inserted command with its subtree.
class InsertStep : public QUndoCommand {
  public:
    InsertStep(TreeViewUpdates& view, std::unique_ptr<CBaseCmd> command, TreePlace at,
               const QString& text);
    ~InsertStep() override;
    void redo() override;
    void undo() override;

  private:
    TreeViewUpdates& mView;
    std::unique_ptr<CBaseCmd> mKept;  // while out of the tree
    CBaseCmd* mCommand;
    TreePlace mAt;
};

// A deleted or cut command with its subtree.
class RemoveStep : public QUndoCommand {
  public:
    RemoveStep(TreeViewUpdates& view, CBaseCmd& command, const QString& text);
    ~RemoveStep() override;
    void redo() override;
    void undo() override;

  private:
    TreeViewUpdates& mView;
    std::unique_ptr<CBaseCmd> mKept;
    CBaseCmd* mCommand;
    TreePlace mAt;
};

// A command moved with its subtree.
class MoveStep : public QUndoCommand {
  public:
    MoveStep(TreeViewUpdates& view, CBaseCmd& command, TreePlace to, const QString& text);
    void redo() override;
    void undo() override;

  private:
    TreeViewUpdates& mView;
    CBaseCmd& mCommand;
    TreePlace mFrom;
    TreePlace mTo;
};

// One command's pairs before and after an edit.
class PropertiesStep : public QUndoCommand {
  public:
    PropertiesStep(TreeViewUpdates& view, CBaseCmd& command, std::string before, std::string after,
                   const QString& text);
    void redo() override;
    void undo() override;

  private:
    void Load(const std::string& pairs);

    TreeViewUpdates& mView;
    CBaseCmd& mCommand;
    std::string mBefore;
    std::string mAfter;
    bool mApplied = true;  // the edit was made before the step was pushed
};

// The stored pairs of `command` alone.
std::string PairsOf(CBaseCmd& command);

}  // namespace tarn::editor
