// CScriptView: the script as a tree, and the edits made in it.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/edit_steps.h"
#include "editor/tree_places.h"

class QDrag;

namespace tarn {
class CBaseCmd;
}

namespace tarn::editor {

class CScriptDoc;
class ScriptProblems;

class CScriptView : public QTreeWidget, private TreeViewUpdates {
    Q_OBJECT
  public:
    CScriptView(CScriptDoc& doc, QWidget* parent);

    // Context menus: on an item, and elsewhere.
    void SetContextMenus(QMenu* onItem, QMenu* elsewhere);

    // Rebuilds every item from the document's tree; selects the root item.
    void Refill();
    // Puts `command` where the insert mode and the selection say, as one
    // undo step named `stepText` ("Insert" and the command's type when
    // empty). With `editFirst` its dialog opens first and Cancel drops it.
    // Returns whether it was inserted.
    bool InsertCommand(std::unique_ptr<CBaseCmd> command, bool editFirst,
                       const QString& stepText = {});
    void EditSelected();
    void DeleteSelected();
    // Sets or clears the breakpoint of the selected command.
    void ToggleBreakpoint();

    // Cut, Copy and Paste through the system clipboard.
    bool CanCopy() const;
    static bool CanPaste();
    void CopySelected();
    void CutSelected();
    void Paste();

    // Alt+Up, Alt+Down, Alt+Left and Alt+Right: the selected command with
    // its subtree, one undo step.
    bool CanMove(MoveDirection direction) const;
    void MoveSelected(MoveDirection direction);

    // Tests: runs instead of the platform's drag loop, which would block,
    // and gives the action the drag ended with; empty for the platform's.
    using DragLoop = std::function<Qt::DropAction(QDrag& drag)>;
    static void ReplaceDragLoop(DragLoop loop);

    // The item shown as selected, which every edit acts on. A click on
    // empty space keeps it.
    QTreeWidgetItem* SelectedItem() const;
    CBaseCmd* SelectedCommand() const;
    static CBaseCmd* CommandOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* RootItem() const { return topLevelItem(0); }
    // The item of a command in the document's tree.
    QTreeWidgetItem* ItemFor(const CBaseCmd& command) const;
    // Selects the command's item, opens the containers around it and
    // scrolls it into sight; false when the view has no item for it.
    bool Reveal(const CBaseCmd& command);
    // View, Collapse All keeps the top-level commands in sight, and the
    // selection on the one that holds it; Expand All opens every container.
    void CollapseAll();
    void ExpandAll();

    // The pictures of commands with problems get the warning mark.
    void ShowProblems(const ScriptProblems& problems);
    QIcon PictureOf(const CBaseCmd& command) const;
    // What the warning mark of `command` stands for, one problem a line;
    // empty without one.
    QString ProblemsOf(const CBaseCmd& command) const;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Alt and an arrow moves the command when it can move, and never
    // moves the selection as the arrow alone does.
    void keyPressEvent(QKeyEvent* event) override;
    // Dragging moves the command with its subtree, Ctrl+dragging copies it;
    // what comes from elsewhere is copied.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

  private:
    void ShowLinked(CBaseCmd& command) override;
    void HideUnlinked(CBaseCmd& command) override;
    void Relabel(CBaseCmd& command) override;
    void ShowMoved(CBaseCmd& command, const std::function<void()>& relink) override;
    void RemoveSelected(const QString& stepText);
    // One step for an edit already made, unless it changed nothing.
    void PushPropertiesStep(CBaseCmd& command, const std::string& before);

    QTreeWidgetItem* MakeItem(CBaseCmd& command) const;
    // The item whose picture or label is at `pos` (viewport coordinates);
    // the blank rest of a row belongs to no item.
    QTreeWidgetItem* ItemOn(const QPoint& pos) const;
    // A new label and an undo step for the command the debugger's Edit
    // changed.
    void RefreshLabelOf(CBaseCmd* command, const std::string& before);
    // The selection may only move, never vanish.
    void KeepSelection();
    // Whether `command` placed below `parent` would nest deeper than a
    // script file may; says so when it would.
    bool RefusedAsTooDeep(const CBaseCmd& command, const QTreeWidgetItem* parent);
    // Adds items for the children of `command` below `item`.
    void AddSubtree(CBaseCmd& command, QTreeWidgetItem* item);

    struct Drop {
        TreePlace place;
        QTreeWidgetItem* parent;  // the item the command goes below
        bool move;
    };
    // What a drop where the indicator was last shown would do; none where
    // the command cannot go.
    std::optional<Drop> DropFor(const QDropEvent& event) const;
    // Where the drop indicator stands: before, after or on an item.
    std::optional<DropSpot> DropSpotShown() const;

    CScriptDoc& mDoc;
    // By mImage, each picture as it is, with a breakpoint's mark, with the
    // warning mark and with both.
    std::vector<std::array<QIcon, 4>> mPictures;
    const ScriptProblems* mProblems = nullptr;  // none until ShowProblems
    QMenu* mItemMenu = nullptr;
    QMenu* mElsewhereMenu = nullptr;
    // While this view's own drag runs.
    CBaseCmd* mDragged = nullptr;
    QTreeWidgetItem* mDraggedItem = nullptr;
};

}  // namespace tarn::editor
