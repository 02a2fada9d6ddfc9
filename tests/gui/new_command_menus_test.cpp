// The New commands in the main window's menus and toolbars, against the
// table of command types.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <map>
#include <utility>
#include <vector>

#include "commands/command_types.h"
#include "editor/icons.h"
#include "editor_fixture.h"
#include "modal_answers.h"

namespace tarn::editor::test {
namespace {

// The groups that the membership and order tests loop over. A group left out of this array gets no
// check of its submenu or toolbar.
constexpr NewCommandGroup kGroups[] = {NewCommandGroup::Commands, NewCommandGroup::SysAdmin};

// Icons are compared by pixels, since QIcon has no equality operator. Both sides must be drawn at
// the same size, here 16.
QImage Picture(const QIcon& icon) { return icon.pixmap(16).toImage(); }

// Returns the first submenu whose text matches exactly, with the ampersand of its shortcut key
// included. A miss records a failure but does not stop the test, so callers must check for null
// before they use the result.
QMenu* SubMenu(const QList<QAction*>& actions, const char* text) {
    for (QAction* action : actions) {
        if (action->menu() != nullptr && action->text() == QLatin1String(text)) {
            return action->menu();
        }
    }
    ADD_FAILURE() << "no submenu " << text;
    return nullptr;
}

// Looks up each New command's action and the places where it can stand. Actions are compared by
// pointer, so a menu and a toolbar must hold the very action that the frame returns for the
// command's id.
class NewCommandMenusTest : public EditorTest {
  protected:
    QAction* ActionOf(const CommandType& type) const { return frame->Action(type.newCommand.id); }
    // Goes down two levels, first to Insert in the menu bar and then to the submenu of the group.
    // Null comes back if either is missing, and SubMenu has then already recorded which one.
    QMenu* InsertMenu(NewCommandGroup group) const {
        QMenu* insert = SubMenu(frame->menuBar()->actions(), "&Insert");
        const char* text =
            group == NewCommandGroup::Commands ? "&New Command" : "New &SysAdmin Command";
        return insert != nullptr ? SubMenu(insert->actions(), text) : nullptr;
    }
    QMenu* ContextMenu() const {
        return SubMenu(frame->ElsewhereContextMenu()->actions(), "&New Command");
    }
    QToolBar* Toolbar(NewCommandGroup group) const {
        return group == NewCommandGroup::Commands ? frame->CommandsBar() : frame->SysAdminBar();
    }
    // The row of each New command's action.
    std::map<const QAction*, const CommandType*> RowsByAction() const {
        // Turns the table round, from action to row, so that an action met in a menu or toolbar
        // can be traced to its command. Rows that are not insertable stay out, and finding their
        // action anywhere therefore fails the lookup.
        std::map<const QAction*, const CommandType*> rows;
        for (const CommandType& type : CommandTypes()) {
            if (type.Insertable()) rows[ActionOf(type)] = &type;
        }
        return rows;
    }
    // The menu lists its New commands in table order.
    void ExpectTableOrder(const QMenu* menu) const {
        // An ASSERT in a helper leaves only the helper. The calling test goes on to its next menu.
        ASSERT_NE(menu, nullptr);
        const std::map<const QAction*, const CommandType*> rows = RowsByAction();
        const CommandType* previous = nullptr;
        for (const QAction* action : menu->actions()) {
            // Checked before at(), which throws for an unknown key. It also means that a separator
            // or a foreign action in the menu fails the test.
            ASSERT_TRUE(rows.contains(action)) << action->text().toStdString();
            const CommandType* row = rows.at(action);
            if (previous != nullptr) {
                // The pointers lead into the table itself, so a lower address means an earlier
                // row. This holds only while CommandTypes() gives the same contiguous storage on
                // each call. The comparison is strict, so a command listed twice in a row fails
                // too.
                EXPECT_LT(previous, row) << row->tag << " out of order";
            }
            previous = row;
        }
    }
};

// By row index: a name as stable as the code, unlike the row's address.
class NewCommandActionTest : public NewCommandMenusTest,
                             public testing::WithParamInterface<size_t> {
  protected:
    const CommandType& Type() const { return CommandTypes()[GetParam()]; }
    QAction* Action() const { return ActionOf(Type()); }
};

// Gives positions in the whole table, not a renumbered list: if rows 0 and 2 are insertable and
// row 1 is not, the result is {0, 2}. Type() can thus index the table directly.
std::vector<size_t> InsertableRows() {
    std::vector<size_t> rows;
    for (size_t row = 0; row < CommandTypes().size(); ++row) {
        if (CommandTypes()[row].Insertable()) rows.push_back(row);
    }
    return rows;
}

TEST_P(NewCommandActionTest, CarriesTheTextsAndPictureOfItsRow) {
    // The lines below use the action without a check, so the test must stop here when there is
    // none.
    ASSERT_NE(Action(), nullptr);
    EXPECT_EQ(Action()->text(), QLatin1String(Type().newCommand.menuText));
    EXPECT_EQ(Action()->statusTip(), QLatin1String(Type().newCommand.prompt));
    EXPECT_EQ(Action()->toolTip(), QLatin1String(Type().newCommand.toolTip));
    EXPECT_FALSE(Action()->icon().isNull());
    EXPECT_EQ(Picture(Action()->icon()), Picture(NamedIcon(Type().icon)));
    // A row names its picture twice, by icon name and by index into the tree icons. Comparing the
    // action with both makes sure that the two agree.
    EXPECT_EQ(Picture(Action()->icon()),
              Picture(TreeIcons().at(static_cast<size_t>(Type().picture))));
}

TEST_P(NewCommandActionTest, StandsInTheMenusAndOnTheToolbarOfItsGroupOnly) {
    for (const NewCommandGroup group : kGroups) {
        // Counting, rather than asking whether the action is there, also catches one that was
        // added twice.
        const qsizetype expected = group == Type().newCommand.group ? 1 : 0;
        const QMenu* menu = InsertMenu(group);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().count(Action()), expected) << "Insert submenu";
        EXPECT_EQ(Toolbar(group)->actions().count(Action()), expected) << "toolbar";
    }
    ASSERT_NE(ContextMenu(), nullptr);
    EXPECT_EQ(ContextMenu()->actions().count(Action()), Type().newCommand.inContextMenu ? 1 : 0);
}

TEST_P(NewCommandActionTest, InsertsACommandOfItsType) {
    Select("Script");
    // Must be set up before trigger(), which does not return while a modal dialog is open. The
    // timer has to stay alive until then, so it is held in a variable.
    std::unique_ptr<QTimer> answer = AnswerNextModal(
        [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->done(QDialog::Accepted); });
    Action()->trigger();
    const CBaseCmd* inserted = View().SelectedCommand();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->Tag(), Type().tag);
    // With the root selected, the new command must become the root's first child, ahead of what
    // the script already holds.
    EXPECT_EQ(Doc().Script().Root().mChild, inserted);
}

INSTANTIATE_TEST_SUITE_P(Rows, NewCommandActionTest, testing::ValuesIn(InsertableRows()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             // The tag becomes part of the test's name, so tags must be unique and
                             // made of letters, digits and underscores, as GoogleTest demands.
                             return std::string(CommandTypes()[info.param].tag);
                         });

TEST_F(NewCommandMenusTest, SubmenusFollowTheTableOrder) {
    for (const NewCommandGroup group : kGroups) ExpectTableOrder(InsertMenu(group));
    ExpectTableOrder(ContextMenu());
}

// Buttons stand by (section, order), a separator exactly where the section
// changes.
TEST_F(NewCommandMenusTest, ToolbarsStandInTheirPlacesWithSeparatorsBetweenSections) {
    const std::map<const QAction*, const CommandType*> rows = RowsByAction();
    for (const NewCommandGroup group : kGroups) {
        const QList<QAction*> actions = Toolbar(group)->actions();
        ASSERT_FALSE(actions.isEmpty());
        const ToolbarPlace* previous = nullptr;
        // True while the last action seen was a separator. Each button compares it with the change
        // of section and then clears it.
        bool separated = false;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                // No button has been seen yet, so a separator here would stand at the very start
                // of the bar.
                EXPECT_NE(previous, nullptr) << "a separator first";
                EXPECT_FALSE(separated) << "two separators";
                separated = true;
                continue;
            }
            ASSERT_TRUE(rows.contains(action)) << action->text().toStdString();
            const ToolbarPlace& place = rows.at(action)->newCommand.button;
            if (previous != nullptr) {
                // Checks both directions at once. Sections 1, 1, 2 need no separator between the
                // first two buttons and one before the third; a missing one and a surplus one both
                // make the sides differ.
                EXPECT_EQ(place.section != previous->section, separated)
                    << rows.at(action)->tag << ": a separator must stand between two sections";
                // Pairs compare the section first and the order only within equal sections, so (1,
                // 5) comes before (2, 1). Two buttons with the same place fail, as the comparison
                // is strict.
                EXPECT_LT(std::pair(previous->section, previous->order),
                          std::pair(place.section, place.order))
                    << rows.at(action)->tag << " out of order";
            }
            previous = &place;
            separated = false;
        }
        // A flag still set after the loop means that no button followed the last separator.
        EXPECT_FALSE(separated) << "a separator last";
    }
}

}  // namespace
}  // namespace tarn::editor::test
