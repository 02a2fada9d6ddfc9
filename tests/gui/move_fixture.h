// A main window on Script { Lloop { a1 a2 } b If c }: first and last
// places inside and outside a container, and an empty container.
#pragma once

#include "commands/if_cmd.h"
#include "editor_fixture.h"

namespace tarn::editor::test {

inline constexpr const char* kMoveStart = "Root{Lloop{a1 a2} b If c}";

class MoveFixture : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        CRootCmd& root = Doc().Script().Root();
        InsertAfter(*root.mChild->mChild, *Comment("a2").release());
        auto* ifCmd = new CIfCmd;
        InsertAfter(*root.mChild->mNext, *ifCmd);
        InsertAfter(*ifCmd, *Comment("c").release());
        View().Refill();
        ASSERT_EQ(Outline(), kMoveStart);
    }
    // The item whose outline name is `name`.
    QTreeWidgetItem* Item(const std::string& name) {
        Select(name);
        return View().currentItem();
    }
};

}  // namespace tarn::editor::test
