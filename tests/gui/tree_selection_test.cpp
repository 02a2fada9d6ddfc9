// The tree always shows its selection, and the edits act on what it shows.
#include <QAction>
#include <QTest>

#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// Where the click lands and which keys are held. In a plain Qt tree such clicks can clear the
// selection or toggle the item off.
struct ClickCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool onTheSelectedItem;  // else below every item
};

class TreeSelectionTest : public EditorTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TreeSelectionTest, AClickKeepsTheSelectionThatDeleteThenRemoves) {
    const ClickCase& c = GetParam();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Select("b");
    QTreeWidgetItem* b = View().currentItem();
    const QRect row = View().visualItemRect(b);
    // Either the middle of b's row or a point 5 pixels above the viewport's bottom edge.
    const QPoint at = c.onTheSelectedItem ? row.center()
                                          : QPoint(row.left() + 5, View().viewport()->height() - 5);
    // If the tree filled the viewport, the lower point would hit an item and the case would test
    // something else.
    ASSERT_TRUE(c.onTheSelectedItem || View().itemAt(at) == nullptr);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, c.modifiers, at);

    EXPECT_EQ(View().selectedItems(), QList<QTreeWidgetItem*>{b});
    EXPECT_TRUE(frame->Action(ID_EDIT_COPY)->isEnabled());
    // Shows that the selection is not just painted: the edit removes b, the item still shown as
    // selected.
    frame->Action(ID_DELETE)->trigger();
    EXPECT_EQ(Outline(), "Root{Lloop{a1}}");
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, TreeSelectionTest,
    ::testing::Values(ClickCase{"below_the_items", Qt::NoModifier, false},
                      ClickCase{"ctrl_below_the_items", Qt::ControlModifier, false},
                      ClickCase{"ctrl_on_the_selected_item", Qt::ControlModifier, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
