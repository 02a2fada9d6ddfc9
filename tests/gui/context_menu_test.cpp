// The tree's context menus: their own texts, which popup a right click
// brings, and what their items do.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "commands/command_types.h"
#include "editor_fixture.h"
#include "modal_answers.h"

namespace tarn::editor::test {
namespace {

// Each item's text, "-" for a separator; a submenu's items follow its
// title in braces.
QStringList Texts(const QMenu& menu) {
    // An entry is one string per top-level item, in menu order, so comparing the whole list
    // catches a missing, extra or moved item or separator.
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            texts << "-";
        } else if (action->menu() != nullptr) {
            // The recursion flattens a submenu into a single entry: a title "A" over the items
            // "x", a separator and "y" gives "A{x,-,y}".
            texts << action->text() + "{" + Texts(*action->menu()).join(",") + "}";
        } else {
            texts << action->text();
        }
    }
    return texts;
}

// The New Command submenu: the types the table puts in the context menu, in
// its order.
QString NewCommandSubmenu() {
    // Built from the same table as the program's commands, so the expected text follows when a
    // type is added or its menu text changes. With no type marked for the context menu it would be
    // "&New Command{}".
    QStringList items;
    for (const CommandType& type : CommandTypes()) {
        if (type.newCommand.inContextMenu) items << type.newCommand.menuText;
    }
    return "&New Command{" + items.join(",") + "}";
}

TEST_F(EditorTest, ContextMenusHaveTextsOfTheirOwnAndNoShortcuts) {
    EXPECT_EQ(Texts(*frame->ItemContextMenu()),
              (QStringList{"Cu&t", "&Copy", "&Paste", "-", "P&roperties...", "&Delete", "-",
                           "Toggle &Breakpoint"}));
    EXPECT_EQ(Texts(*frame->ElsewhereContextMenu()),
              (QStringList{"&Save", "-", "&Run", "-", "Insert &After", "Insert &Before",
                           "Insert &Into", NewCommandSubmenu()}));
    for (const QMenu* menu : {frame->ItemContextMenu(), frame->ElsewhereContextMenu()}) {
        // actions() gives the menu's own entries, so New Command is looked at as a title and its
        // inner items are not.
        for (const QAction* action : menu->actions()) {
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        }
    }
}

TEST_F(EditorTest, TheEditMenuShowsEnterForCommandProperties) {
    // "Enter" is how Qt names Key_Enter, the keypad key; Key_Return would read "Return".
    // PropertiesKeyTest presses both.
    EXPECT_EQ(frame->Action(ID_PROPERTIES)->shortcut().toString(QKeySequence::NativeText), "Enter");
    EXPECT_EQ(frame->Action(ID_DELETE)->shortcut().toString(QKeySequence::NativeText), "Ctrl+Del");
}

// The parameter is the modifier held with Delete, since the plain key must work as well as the
// Ctrl+Del that the menu shows.
class DeleteKeyTest : public EditorTest,
                      public ::testing::WithParamInterface<Qt::KeyboardModifier> {};

TEST_P(DeleteKeyTest, DeletesTheSelectedCommand) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select("Lloop");
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Delete, GetParam());
    // The loop goes together with its child a1, so of Root{Lloop{a1} b} only b is left.
    EXPECT_EQ(Outline(), "Root{b}");
}

INSTANTIATE_TEST_SUITE_P(Keys, DeleteKeyTest,
                         ::testing::Values(Qt::NoModifier, Qt::ControlModifier),
                         [](const auto& info) {
                             return std::string(info.param == Qt::NoModifier ? "del" : "ctrl_del");
                         });

class PropertiesKeyTest : public EditorTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(PropertiesKeyTest, OpensTheSelectedCommandsDialog) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select("b");
    View().setFocus();
    QString title;
    // Registered before the key press because the title is compared right after it, when the
    // dialog must already have come and gone. If no dialog opens, the title stays empty and the
    // comparison fails.
    auto answer = AnswerNextModal([&title](QWidget* dialog) {
        title = dialog->windowTitle();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(&View(), GetParam());
    EXPECT_EQ(title, "Comment Properties");
}

INSTANTIATE_TEST_SUITE_P(Keys, PropertiesKeyTest, ::testing::Values(Qt::Key_Enter, Qt::Key_Return),
                         [](const auto& info) {
                             return std::string(info.param == Qt::Key_Enter ? "enter" : "return");
                         });

// Where on the rows of "b" (or below them) the right click is made.
enum Place { LABEL, PICTURE, BLANK_PART_OF_THE_ROW, BELOW_THE_ITEMS };

struct RightClickCase {
    const char* name;
    Place place;
    bool itemPopup;  // else the other one
};

class RightClickTest : public EditorTest, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickTest, OnlyThePictureOrTheLabelIsOnTheItem) {
    const RightClickCase& c = GetParam();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // Selecting b serves only to fetch its item. The selection then moves to a1, so that a right
    // click which selects b can be told from one which leaves the selection alone.
    Select("b");
    QTreeWidgetItem* b = View().currentItem();
    Select("a1");
    QTreeWidgetItem* a1 = View().currentItem();
    const QRect row = View().visualItemRect(b);
    const int middle = row.center().y();
    // All points are in viewport coordinates. With a row starting at x = 40 and icons 16 wide, the
    // label is hit at 64 and the picture at 46. The blank point needs a label that ends more than
    // 10 pixels before the row does, and the lowest one a tree shorter than its viewport.
    const QPoint at = c.place == LABEL ? QPoint(row.left() + View().iconSize().width() + 8, middle)
                      : c.place == PICTURE ? QPoint(row.left() + 6, middle)
                      : c.place == BLANK_PART_OF_THE_ROW
                          ? QPoint(row.right() - 10, middle)
                          : QPoint(row.left() + 6, View().viewport()->height() - 5);

    QWidget* shown = nullptr;
    // The popup is noted and closed from a timer, which can fire only while events are processed.
    // The test therefore relies on the menu running its own event loop inside sendEvent; closing
    // the popup lets that call return. With no popup, `shown` stays null and matches neither menu.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup;
            popup->close();
        }
    });
    closer.start();
    // Only the context menu event is sent, without a mouse press, so any change of selection has
    // to come from the handling of this event.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, View().viewport()->mapToGlobal(at));
    QApplication::sendEvent(View().viewport(), &event);

    EXPECT_EQ(shown, c.itemPopup ? static_cast<QWidget*>(frame->ItemContextMenu())
                                 : static_cast<QWidget*>(frame->ElsewhereContextMenu()));
    EXPECT_EQ(View().selectedItems(), QList<QTreeWidgetItem*>{c.itemPopup ? b : a1});
}

INSTANTIATE_TEST_SUITE_P(
    Places, RightClickTest,
    ::testing::Values(RightClickCase{"label", LABEL, true},
                      RightClickCase{"picture", PICTURE, true},
                      RightClickCase{"blank_part_of_the_row", BLANK_PART_OF_THE_ROW, false},
                      RightClickCase{"below_the_items", BELOW_THE_ITEMS, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The context items are the main menu's commands.
QAction* ContextItem(const QMenu& menu, const QString& text) {
    // The text must match exactly, "&" included. Submenus are not searched, and null means there
    // is no such item.
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

TEST_F(EditorTest, ContextItemsActLikeTheMainMenusAndShowItsStates) {
    QAction* before = ContextItem(*frame->ElsewhereContextMenu(), "Insert &Before");
    QAction* after = ContextItem(*frame->ElsewhereContextMenu(), "Insert &After");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // Insert After is the mode a fresh editor starts in; the two modes exclude each other, so
    // choosing Before must clear this mark.
    EXPECT_TRUE(after->isChecked());
    before->trigger();
    EXPECT_EQ(Doc().InsertMode(), INSERT_BEFORE);
    EXPECT_TRUE(before->isChecked());
    EXPECT_FALSE(after->isChecked());
    before->trigger();  // choosing the mode that is on leaves it on
    EXPECT_TRUE(before->isChecked());

    // "Script" is the root's label, and the root cannot be copied. The state is read straight
    // after each selection without opening the menu, so it has to follow the selection by itself.
    Select("Script");
    QAction* copy = ContextItem(*frame->ItemContextMenu(), "&Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    Select("b");
    EXPECT_TRUE(copy->isEnabled());
    ContextItem(*frame->ItemContextMenu(), "&Delete")->trigger();
    EXPECT_EQ(Outline(), "Root{Lloop{a1}}");
}

}  // namespace
}  // namespace tarn::editor::test
