// CScriptView: the script as a tree, and the edits made in it.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "editor/edit_steps.h"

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

    // Cut, Copy and Paste through the system clipboard.
    bool CanCopy() const;
    static bool CanPaste();
    void CopySelected();
    void CutSelected();
    void Paste();

    // The item shown as selected, which every edit acts on. A click on
    // empty space keeps it.
    QTreeWidgetItem* SelectedItem() const;
    CBaseCmd* SelectedCommand() const;
    static CBaseCmd* CommandOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* RootItem() const { return topLevelItem(0); }
    // The item of a command in the document's tree.
    QTreeWidgetItem* ItemFor(const CBaseCmd& command) const;

    // The pictures of commands with problems get the warning mark.
    void ShowProblems(const ScriptProblems& problems);
    QIcon PictureOf(const CBaseCmd& command) const;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Every container stays open, so items have no expand buttons.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

  private:
    void ShowLinked(CBaseCmd& command) override;
    void HideUnlinked(CBaseCmd& command) override;
    void Relabel(CBaseCmd& command) override;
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

    CScriptDoc& mDoc;
    std::vector<QIcon> mIcons;                  // by mImage
    std::vector<QIcon> mWarnedIcons;            // the same with the warning mark
    const ScriptProblems* mProblems = nullptr;  // none until ShowProblems
    QMenu* mItemMenu = nullptr;
    QMenu* mElsewhereMenu = nullptr;
};

}  // namespace tarn::editor
