#include "editor/script_view.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "commands/command_types.h"
#include "editor/clipboard.h"
#include "editor/icons.h"
#include "editor/message_boxes.h"
#include "editor/script_doc.h"
#include "editor/script_problems.h"
#include "editor/text_codec.h"
#include "model/file_format.h"
#include "model/root_cmd.h"
#include "model/tree_edit.h"
#include "model/tree_walk.h"

namespace tarn::editor {

namespace {

// An item that reads its text, picture and command from its command
// instead of keeping them as item data: filling a big tree then makes no
// label, and its items take less memory, which the view's relayout of
// every row after each edit reads through.
class CommandItem : public QTreeWidgetItem {
  public:
    explicit CommandItem(CBaseCmd& command) : QTreeWidgetItem(UserType), mCommand(command) {
        // A command that can hold none is never expanded, which saves the
        // view a persistent index for each and so keeps edits of a big
        // tree cheap. The root is not dragged; drops go into containers.
        Qt::ItemFlags itemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (command.mCanHaveSiblings != 0) itemFlags |= Qt::ItemIsDragEnabled;
        itemFlags |= command.mIsContainer != 0 ? Qt::ItemIsDropEnabled : Qt::ItemNeverHasChildren;
        setFlags(itemFlags);
    }

    CBaseCmd& Command() const { return mCommand; }
    // The view asks again for what it shows.
    void Refresh() { emitDataChanged(); }

    QVariant data(int column, int role) const override {
        if (column != 0) return {};
        switch (role) {
            case Qt::DisplayRole:
                return ToDisplay(mCommand.GetLabel());
            case Qt::DecorationRole:
                if (const auto* view = static_cast<const CScriptView*>(treeWidget())) {
                    return view->PictureOf(mCommand);
                }
                return {};
            case Qt::ToolTipRole:
                if (const auto* view = static_cast<const CScriptView*>(treeWidget())) {
                    return view->ProblemsOf(mCommand);
                }
                return {};
            default:
                return QTreeWidgetItem::data(column, role);
        }
    }

  private:
    CBaseCmd& mCommand;
};

// `top` and every item below it, parents before children.
std::vector<QTreeWidgetItem*> Subtree(QTreeWidgetItem* top) {
    std::vector<QTreeWidgetItem*> items;
    std::vector<QTreeWidgetItem*> pending{top};
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        items.push_back(item);
        for (int i = 0; i < item->childCount(); ++i) pending.push_back(item->child(i));
    }
    return items;
}

void ExpandSubtree(QTreeWidgetItem* top) {
    for (QTreeWidgetItem* item : Subtree(top)) item->setExpanded(true);
}

// One replacement shared by all views. While it is empty, startDrag runs the normal QDrag loop.
CScriptView::DragLoop& ReplacedDragLoop() {
    static CScriptView::DragLoop loop;
    return loop;
}

}  // namespace

CScriptView::CScriptView(CScriptDoc& doc, QWidget* parent) : QTreeWidget(parent), mDoc(doc) {
    for (const QIcon& icon : TreeIcons()) {
        const QIcon marked = WithBreakpointMark(icon);
        mPictures.push_back({icon, marked, WithWarningMark(icon), WithWarningMark(marked)});
    }
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    // The one column is as wide as its widest row in sight, so that the view
    // scrolls sideways rather than cut a long label. Only the rows in sight
    // are measured, which keeps each edit of a big tree cheap.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setResizeContentsPrecision(0);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // Nothing goes before or after the root item, nor below every item.
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() & ~Qt::ItemIsDropEnabled);
    connect(&mDoc, &CScriptDoc::ScriptReplaced, this, &CScriptView::Refill);
    connect(&mDoc, &CScriptDoc::CommandEdited, this, &CScriptView::RefreshLabelOf);
    connect(&mDoc, &CScriptDoc::BreakpointToggled, this, [this](CBaseCmd* command) {
        QTreeWidgetItem* item = ItemFor(*command);
        if (item != nullptr) static_cast<CommandItem*>(item)->Refresh();
    });
    connect(&mDoc, &CScriptDoc::DebuggerPaused, this,
            [this](CBaseCmd* command) { Reveal(*command); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CScriptView::KeepSelection);
    Refill();
}

// Selects the current item again when the selection becomes empty, so that commands working on the
// selection keep their target. Selecting raises the same signal once more, but the selection is
// then no longer empty and the second call does nothing.
void CScriptView::KeepSelection() {
    if (selectedItems().isEmpty() && currentItem() != nullptr) currentItem()->setSelected(true);
}

QTreeWidgetItem* CScriptView::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Narrower than itemAt, which accepts the whole row. If the content is 120 pixels wide in a row of
// 300, a point 200 pixels from the content's left gives null.
QTreeWidgetItem* CScriptView::ItemOn(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return nullptr;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The row's rectangle without the indentation; the picture and the
    // label fill what the delegate asks for, from its left.
    QRect content = visualRect(index);
    content.setWidth(
        std::min(content.width(), itemDelegateForIndex(index)->sizeHint(option, index).width()));
    return content.contains(pos) ? itemFromIndex(index) : nullptr;
}

// The command already holds its new values here; `before` is its earlier state, needed to undo the
// edit.
void CScriptView::RefreshLabelOf(CBaseCmd* command, const std::string& before) {
    Relabel(*command);
    PushPropertiesStep(*command, before);
}

QTreeWidgetItem* CScriptView::ItemFor(const CBaseCmd& command) const {
    // Down from the root item along the command's positions, so that a big
    // tree is not searched.
    std::vector<int> path;
    // Collects positions from the command upwards, so they are used in reverse. The third child of
    // the root's first child gives 2, 0 and is reached by child 0, then child 2. The root gives an
    // empty path and so the root item; a position without an item ends in null.
    for (const CBaseCmd* node = &command; ParentOf(*node) != nullptr; node = ParentOf(*node)) {
        path.push_back(SiblingIndex(*node));
    }
    QTreeWidgetItem* item = RootItem();
    for (auto index = path.rbegin(); item != nullptr && index != path.rend(); ++index) {
        item = item->child(*index);
    }
    return item;
}

bool CScriptView::Reveal(const CBaseCmd& command) {
    QTreeWidgetItem* item = ItemFor(command);
    if (item == nullptr) return false;
    for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent()) {
        above->setExpanded(true);
    }
    setCurrentItem(item);
    scrollToItem(item);
    return true;
}

void CScriptView::CollapseAll() {
    QTreeWidgetItem* shown = SelectedItem();
    while (shown != nullptr && shown->parent() != nullptr && shown->parent() != RootItem()) {
        shown = shown->parent();
    }
    collapseAll();
    RootItem()->setExpanded(true);
    if (shown != nullptr) setCurrentItem(shown);
    scrollToItem(currentItem());
}

void CScriptView::ExpandAll() {
    expandAll();
    if (currentItem() != nullptr) scrollToItem(currentItem());
}

// The command must already be linked under a parent, since its place is read from the tree. It
// must not be the root.
void CScriptView::ShowLinked(CBaseCmd& command) {
    QTreeWidgetItem* parentItem = ItemFor(*ParentOf(command));
    QTreeWidgetItem* item = MakeItem(command);
    parentItem->insertChild(SiblingIndex(command), item);
    AddSubtree(command, item);
    // Comes after the insertion, because only items in the view can be expanded.
    ExpandSubtree(item);
    scrollToItem(item);
    setCurrentItem(item);
}

void CScriptView::ShowMoved(CBaseCmd& command, const std::function<void()>& relink) {
    // The items themselves move, so that nothing else is made again, and
    // are shown folded as they were. In between, the tree and its items
    // differ: nobody hears of the selection the view makes meanwhile.
    QTreeWidgetItem* item = ItemFor(command);
    std::vector<QTreeWidgetItem*> open = Subtree(item);
    std::erase_if(open, [](const QTreeWidgetItem* below) { return !below->isExpanded(); });
    {
        const QSignalBlocker quiet(this);
        item->parent()->takeChild(SiblingIndex(command));
        relink();
        ItemFor(*ParentOf(command))->insertChild(SiblingIndex(command), item);
    }
    for (QTreeWidgetItem* below : open) below->setExpanded(true);
    scrollToItem(item);
    setCurrentItem(item);
}

// The item is found through the command's place in the tree, so that place must still be readable;
// a command with no parent would lead to the root item. Deleting the item takes it out of the view
// along with its children.
void CScriptView::HideUnlinked(CBaseCmd& command) { delete ItemFor(command); }

void CScriptView::Relabel(CBaseCmd& command) {
    QTreeWidgetItem* item = ItemFor(command);
    if (item != nullptr) static_cast<CommandItem*>(item)->Refresh();
}

void CScriptView::SetContextMenus(QMenu* onItem, QMenu* elsewhere) {
    mItemMenu = onItem;
    mElsewhereMenu = elsewhere;
}

// Gives null for a null item, so callers can pass SelectedItem's result straight in and test once.
CBaseCmd* CScriptView::CommandOf(const QTreeWidgetItem* item) {
    if (item == nullptr || item->type() != QTreeWidgetItem::UserType) return nullptr;
    return &static_cast<const CommandItem*>(item)->Command();
}

CBaseCmd* CScriptView::SelectedCommand() const { return CommandOf(SelectedItem()); }

QTreeWidgetItem* CScriptView::MakeItem(CBaseCmd& command) const { return new CommandItem(command); }

// Keeps a pointer, so the problems object must live as long as this view paints. A repaint is
// enough after a check, because no item stores its picture.
void CScriptView::ShowProblems(const ScriptProblems& problems) {
    mProblems = &problems;
    connect(&problems, &ScriptProblems::Changed, viewport(), qOverload<>(&QWidget::update));
    viewport()->update();
}

// An image number outside the list gives an empty icon. A breakpoint adds 1 and a problem adds 2,
// so a command with both uses picture 3. The problem lookup compares addresses only and never
// follows the stored pointers.
QIcon CScriptView::PictureOf(const CBaseCmd& command) const {
    if (command.mImage < 0 || command.mImage >= static_cast<int>(mPictures.size())) return {};
    const bool warned = mProblems != nullptr && mProblems->Has(command);
    return mPictures[static_cast<size_t>(command.mImage)]
                    [(command.mBreakpoint ? 1 : 0) | (warned ? 2 : 0)];
}

QString CScriptView::ProblemsOf(const CBaseCmd& command) const {
    if (mProblems == nullptr || !mProblems->Has(command)) return {};
    QStringList texts;
    for (const Problem& problem : mProblems->List()) {
        if (problem.command == &command) texts << ToDisplay(ProblemText(problem));
    }
    return texts.join(QLatin1Char('\n'));
}

void CScriptView::AddSubtree(CBaseCmd& command, QTreeWidgetItem* item) {
    // Items by depth below `command`: the parent of a node at depth d is the
    // last item made at depth d - 1.
    std::vector<QTreeWidgetItem*> parents{item};
    ForEachInTree(command, [&](CBaseCmd& node, size_t depth) {
        if (depth == 0) return;
        QTreeWidgetItem* child = MakeItem(node);
        // Drops the items left from deeper or equal levels. After a node at depth 3 the list holds
        // depths 0 to 3; a following node at depth 2 cuts it to two entries, goes under entry 1
        // and becomes entry 2. This needs a walk that visits parents before their children.
        parents.resize(depth);
        parents[depth - 1]->addChild(child);
        parents.push_back(child);
    });
}

void CScriptView::Refill() {
    // Items are removed and made while they are not in the view, so that
    // each one costs no signals and no relayout. The old items may stand
    // for commands already gone, so nobody hears of the selection they lose.
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    CRootCmd& root = mDoc.Script().Root();
    QTreeWidgetItem* rootItem = MakeItem(root);
    AddSubtree(root, rootItem);
    addTopLevelItem(rootItem);
    expandAll();
    // Done with signals on again, so listeners hear of the new selection.
    setCurrentItem(rootItem);
}

bool CScriptView::InsertCommand(std::unique_ptr<CBaseCmd> command, bool editFirst,
                                const QString& stepText) {
    // The mode is read and reset before anything can return, so "before" or "into" serves one
    // attempt, even one that is refused or cancelled. On a false return the command is destroyed.
    const int mode = mDoc.InsertMode();
    mDoc.SetInsertMode(INSERT_AFTER);
    QTreeWidgetItem* selected = SelectedItem();
    CBaseCmd* r = CommandOf(selected);
    if (r == nullptr) return false;
    const bool rIsRoot = selected->parent() == nullptr;
    if (mode == INSERT_BEFORE && rIsRoot) return false;
    // "After" a command that can have no siblings becomes its first child. "Into" a command that
    // is no container falls through and goes after it.
    const bool asFirstChild = (mode == INSERT_AFTER && r->mCanHaveSiblings == 0) ||
                              (mode == INSERT_INTO && r->mIsContainer != 0);
    // Comes before the properties dialog, so a command that cannot go here is refused without
    // asking for its settings.
    if (RefusedAsTooDeep(*command, asFirstChild ? selected : selected->parent())) return false;
    if (editFirst && command->EditProperties() == 0) return false;

    TreePlace at{r, nullptr};
    // A place is a parent and the sibling to follow, null meaning first. Inserting before r
    // therefore means following r->mPrev.
    if (!asFirstChild) at = {ParentOf(*r), mode == INSERT_BEFORE ? r->mPrev : r};
    QString text = stepText;
    if (text.isEmpty()) {
        const CommandType* type = FindCommandType(command->Tag());
        const char* name = type != nullptr ? type->newCommand.menuText : nullptr;
        // The ampersand marks a menu shortcut and would show up in the undo text.
        text = tr("Insert %1").arg(name != nullptr ? tr(name).remove(QLatin1Char('&')) : QString());
    }
    mDoc.UndoStack().push(new InsertStep(*this, std::move(command), at, text));
    return true;
}

// Tells the user when it refuses, so call it for an actual attempt and not while merely testing a
// place. The parent item must not be null.
bool CScriptView::RefusedAsTooDeep(const CBaseCmd& command, const QTreeWidgetItem* parent) {
    // Top-level commands are at depth 1, below the root item.
    size_t depth = 1;
    for (const QTreeWidgetItem* above = parent->parent(); above != nullptr;
         above = above->parent()) {
        ++depth;
    }
    size_t height = 0;
    ForEachInTree(command, [&height](const CBaseCmd&, size_t below) {
        height = std::max(height, below + 1);
    });
    // Both counts include the command's own level, hence the minus 1. Below a parent at depth 3
    // the command lands at depth 4; with one level of children its height is 2, so the deepest
    // level is 5.
    if (depth + height - 1 <= format::kMaxNestingDepth) return false;
    MessageBoxes::Show(window(), MessageIcon::Warning,
                       tr("The commands cannot go here: a script may nest at most %1 levels deep")
                           .arg(format::kMaxNestingDepth));
    return true;
}

void CScriptView::EditSelected() {
    QTreeWidgetItem* item = SelectedItem();
    CBaseCmd* command = CommandOf(item);
    if (command == nullptr) return;
    // Taken before the dialog, which changes the command in place.
    const std::string before = PairsOf(*command);
    if (command->EditProperties() == 0) return;
    Relabel(*command);
    // An OK marks the document even when there is nothing to undo.
    mDoc.SetModified(true);
    PushPropertiesStep(*command, before);
}

// Pushes nothing when the saved form is unchanged. Pushing runs the step's redo at once, on a
// command that already has the new values.
void CScriptView::PushPropertiesStep(CBaseCmd& command, const std::string& before) {
    std::string after = PairsOf(command);
    if (after == before) return;
    const QString text = ParentOf(command) == nullptr ? tr("Script Properties") : tr("Properties");
    mDoc.UndoStack().push(new PropertiesStep(*this, command, before, std::move(after), text));
}

void CScriptView::DeleteSelected() { RemoveSelected(tr("Delete")); }

void CScriptView::ToggleBreakpoint() {
    QTreeWidgetItem* item = SelectedItem();
    CBaseCmd* command = CommandOf(item);
    if (command == nullptr) return;
    mDoc.ToggleBreakpoint(*command);
}

void CScriptView::RemoveSelected(const QString& stepText) {
    QTreeWidgetItem* item = SelectedItem();
    CBaseCmd* command = CommandOf(item);
    // The root item is the one without a parent, and it cannot be removed.
    if (command == nullptr || item->parent() == nullptr) return;
    mDoc.UndoStack().push(new RemoveStep(*this, *command, stepText));
}

bool CScriptView::CanCopy() const {
    return SelectedItem() != nullptr && SelectedItem()->parent() != nullptr;
}

bool CScriptView::CanPaste() { return ClipboardHoldsCommands(); }

void CScriptView::CopySelected() {
    if (CanCopy()) PutCommandOnClipboard(*SelectedCommand());
}

void CScriptView::CutSelected() {
    if (!CanCopy()) return;
    // Copying has to come first, as the removal takes away the selected command.
    CopySelected();
    RemoveSelected(tr("Cut"));
}

// Goes through InsertCommand, so the insert mode applies to a paste and is used up by it, but no
// properties dialog opens.
void CScriptView::Paste() {
    std::unique_ptr<CBaseCmd> pasted = TakeCommandFromClipboard(mDoc.Script().Variables());
    if (pasted != nullptr) InsertCommand(std::move(pasted), false, tr("Paste"));
}

// Leaves out the nesting limit, so a move inwards may be offered here and still be refused by
// MoveSelected with a message.
bool CScriptView::CanMove(MoveDirection direction) const {
    const CBaseCmd* command = SelectedCommand();
    return command != nullptr && !mDoc.IsRunning() && MovePlace(*command, direction).has_value();
}

void CScriptView::MoveSelected(MoveDirection direction) {
    CBaseCmd* command = SelectedCommand();
    if (command == nullptr || mDoc.IsRunning()) return;
    const std::optional<TreePlace> place = MovePlace(*command, direction);
    if (!place) return;
    // Only moving in nests the command deeper.
    if (direction == MoveDirection::In && RefusedAsTooDeep(*command, ItemFor(*place->parent))) {
        return;
    }
    mDoc.UndoStack().push(new MoveStep(*this, *command, *place, tr("Move")));
}

void CScriptView::ReplaceDragLoop(DragLoop loop) { ReplacedDragLoop() = std::move(loop); }

QStringList CScriptView::mimeTypes() const { return {QString::fromLatin1(kClipboardMimeType)}; }

Qt::DropActions CScriptView::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

void CScriptView::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = SelectedItem();
    CBaseCmd* command = CommandOf(item);
    if (command == nullptr || item->parent() == nullptr || mDoc.IsRunning()) return;
    // The drop does the whole move, so whatever the drag ends with, this
    // side has nothing left to do; another program gets a copy. Qt owns the
    // drag: under X11 the target asks for the data after exec() returns.
    auto* drag = new QDrag(this);
    drag->setMimeData(CommandMimeData(*command));
    drag->setPixmap(item->icon(0).pixmap(iconSize()));
    mDragged = command;
    mDraggedItem = item;
    if (ReplacedDragLoop()) {
        ReplacedDragLoop()(*drag);
        drag->deleteLater();
    } else {
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }
    mDragged = nullptr;
    mDraggedItem = nullptr;
}

std::optional<DropSpot> CScriptView::DropSpotShown() const {
    switch (dropIndicatorPosition()) {
        case AboveItem:
            return DropSpot::Before;
        case BelowItem:
            return DropSpot::After;
        case OnItem:
            return DropSpot::Into;
        case OnViewport:
            break;
    }
    return std::nullopt;
}

// Decides what a drop would do without changing anything, so that dragMoveEvent and dropEvent
// agree. Nothing is returned when the drop is not allowed.
std::optional<CScriptView::Drop> CScriptView::DropFor(const QDropEvent& event) const {
    if (mDoc.IsRunning()) return std::nullopt;
    QTreeWidgetItem* target = itemAt(event.position().toPoint());
    CBaseCmd* on = CommandOf(target);
    const std::optional<DropSpot> spot = DropSpotShown();
    if (on == nullptr || !spot) return std::nullopt;
    const std::optional<TreePlace> place = DropPlace(*on, *spot);
    if (!place) return std::nullopt;
    QTreeWidgetItem* parent = *spot == DropSpot::Into ? target : target->parent();
    // Only a drag begun in this view without Ctrl moves; anything else copies.
    const bool move = mDragged != nullptr && !event.modifiers().testFlag(Qt::ControlModifier);
    if (mDragged != nullptr) {
        // Not into itself nor into anything inside it.
        for (const QTreeWidgetItem* above = parent; above != nullptr; above = above->parent()) {
            if (above == mDraggedItem) return std::nullopt;
        }
        // A move to the same place would change nothing, whereas a copy next to its original is a
        // real insertion.
        if (move && IsWhereItIs(*mDragged, *place)) return std::nullopt;
    }
    return Drop{*place, parent, move};
}

void CScriptView::dragMoveEvent(QDragMoveEvent* event) {
    // The base class places the indicator: above, below or on the item.
    QTreeWidget::dragMoveEvent(event);
    if (!event->isAccepted()) return;
    const std::optional<Drop> drop = DropFor(*event);
    if (!drop) {
        event->ignore();
        return;
    }
    event->setDropAction(drop->move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

// The base class is not called, since it would move items without their commands. Its tidying is
// done here instead: scrolling stops, the drag state ends and the indicator is painted away.
void CScriptView::dropEvent(QDropEvent* event) {
    const std::optional<Drop> drop = DropFor(*event);
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    // Refused until a step has been pushed, so the early returns below need not reset the event.
    event->ignore();
    if (!drop) return;
    if (drop->move) {
        // mDragged cannot be null here, because DropFor sets move only during this view's own
        // drag.
        if (RefusedAsTooDeep(*mDragged, drop->parent)) return;
        mDoc.UndoStack().push(new MoveStep(*this, *mDragged, drop->place, tr("Move")));
        event->setDropAction(Qt::MoveAction);
    } else {
        // Built from the drag data even for a Ctrl drag within this view, so the new step owns a
        // command separate from the dragged one.
        std::unique_ptr<CBaseCmd> copy =
            CommandFromMimeData(event->mimeData(), mDoc.Script().Variables());
        if (copy == nullptr || RefusedAsTooDeep(*copy, drop->parent)) return;
        mDoc.UndoStack().push(new InsertStep(*this, std::move(copy), drop->place, tr("Paste")));
        event->setDropAction(Qt::CopyAction);
    }
    event->accept();
}

void CScriptView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (itemAt(event->pos()) != nullptr) {
        // EditSelected works on the selection, so the item under the pointer has to become current
        // first.
        setCurrentItem(itemAt(event->pos()));
        EditSelected();
    }
    event->accept();
}

void CScriptView::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // Swallows Alt with an arrow so the base class does not move the selection. The keypad flag is
    // ignored because some platforms set it for arrow keys; Alt with Shift still goes to the base
    // class.
    if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CScriptView::contextMenuEvent(QContextMenuEvent* event) {
    QTreeWidgetItem* item = ItemOn(event->pos());
    // Selected before the menu opens, so its actions find this item. A click right of the label
    // counts as elsewhere and keeps the selection.
    if (item != nullptr) setCurrentItem(item);
    QMenu* menu = item != nullptr ? mItemMenu : mElsewhereMenu;
    if (menu != nullptr) menu->exec(event->globalPos());
    event->accept();
}

}  // namespace tarn::editor
