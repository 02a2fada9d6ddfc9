/*
 * Runs InsertAfter, InsertBefore, InsertFirstChild and Detach on a small command tree and checks
 * its printed shape as well as the raw links. The expectations fix one link rule: a first child
 * holds mParent and has no mPrev, while a later sibling has a null mParent and is tied in by
 * mPrev. Edits at the front of a child list must therefore hand the parent link from one node to
 * another. A detached node belongs to the caller, so tests either wrap it in a unique_ptr or link
 * it again.
 */
#include "model/tree_edit.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/root_cmd.h"
#include "tree_checks.h"

namespace tarn::model_test {
namespace {

// A container whose label is its name.
class Box : public CBaseCmd {
  public:
    explicit Box(std::string name) : CBaseCmd(1, 1, 0), mName(std::move(name)) {}
    std::string GetLabel() const override { return mName; }

  private:
    std::string mName;
};

// Script: A B C L[X Y], with a new node N not yet linked.
class TreeEditTest : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no edit is tried on a wrongly
    // built tree.
    void SetUp() override {
        a = AppendChild(root, Comment("A"));
        b = AppendChild(root, Comment("B"));
        c = AppendChild(root, Comment("C"));
        l = AppendChild(root, std::make_unique<Box>("L"));
        x = AppendChild(*l, Comment("X"));
        y = AppendChild(*l, Comment("Y"));
        ASSERT_EQ(Shape(root), "A B C L[X Y]");
        ASSERT_TRUE(WellFormed(root));
    }

    // The tree takes `n` over.
    CBaseCmd& Linked() { return *n.release(); }

    CRootCmd root;
    // These pointers only observe: the nodes were handed to AppendChild, and one must be owned
    // here only after it has been detached.
    CBaseCmd* a = nullptr;
    CBaseCmd* b = nullptr;
    CBaseCmd* c = nullptr;
    CBaseCmd* l = nullptr;
    CBaseCmd* x = nullptr;
    CBaseCmd* y = nullptr;
    // Owned by the fixture until Linked() releases it. Linked() can serve once per test, since n
    // is null afterwards.
    std::unique_ptr<CBaseCmd> n = Comment("N");
};

TEST_F(TreeEditTest, InsertAfterAMiddleNodeThenDetachTheNodePushedAlong) {
    CBaseCmd& node = Linked();
    ASSERT_TRUE(InsertAfter(*b, node));
    EXPECT_EQ(Shape(root), "A B N C L[X Y]");
    EXPECT_EQ(c->mPrev, &node);
    EXPECT_TRUE(WellFormed(root));

    // C now follows N, the node just inserted, so N and L have to be joined.
    ASSERT_TRUE(Detach(*c));
    // Taken over only once Detach has succeeded. Before that the tree still owns C, and two owners
    // would delete it twice.
    std::unique_ptr<CBaseCmd> detached(c);
    EXPECT_EQ(Shape(root), "A B N L[X Y]");
    EXPECT_EQ(node.mNext, l);
    EXPECT_EQ(l->mPrev, &node);
    EXPECT_TRUE(WellFormed(root));
    EXPECT_EQ(c->mNext, nullptr);
    EXPECT_EQ(c->mPrev, nullptr);
    EXPECT_EQ(c->mParent, nullptr);
}

TEST_F(TreeEditTest, InsertAfterTheLastChild) {
    ASSERT_TRUE(InsertAfter(*y, Linked()));
    EXPECT_EQ(Shape(root), "A B C L[X Y N]");
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, InsertBeforeAFirstChildMovesTheParentLink) {
    CBaseCmd& node = Linked();
    ASSERT_TRUE(InsertBefore(*a, node));
    EXPECT_EQ(Shape(root), "N A B C L[X Y]");
    EXPECT_EQ(root.mChild, &node);
    EXPECT_EQ(node.mParent, &root);
    EXPECT_EQ(node.mPrev, nullptr);
    // A is no longer the first child, so it gives up its parent link and gets N as mPrev.
    EXPECT_EQ(a->mParent, nullptr);
    EXPECT_EQ(a->mPrev, &node);
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, InsertBeforeALaterSibling) {
    ASSERT_TRUE(InsertBefore(*y, Linked()));
    EXPECT_EQ(Shape(root), "A B C L[X N Y]");
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, InsertFirstChildThenDetachTheFormerFirstChild) {
    CBaseCmd& node = Linked();
    ASSERT_TRUE(InsertFirstChild(*l, node));
    EXPECT_EQ(Shape(root), "A B C L[N X Y]");
    EXPECT_EQ(x->mParent, nullptr);
    EXPECT_EQ(x->mPrev, &node);
    EXPECT_TRUE(WellFormed(root));

    ASSERT_TRUE(Detach(*x));
    std::unique_ptr<CBaseCmd> detached(x);
    EXPECT_EQ(Shape(root), "A B C L[N Y]");
    EXPECT_EQ(y->mPrev, &node);
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, InsertFirstChildIntoAnEmptyContainer) {
    auto box = std::make_unique<Box>("E");
    // Kept because release() empties box, and the next edit still needs the node.
    CBaseCmd* empty = box.get();
    ASSERT_TRUE(InsertAfter(*l, *box.release()));
    ASSERT_TRUE(InsertFirstChild(*empty, Linked()));
    EXPECT_EQ(Shape(root), "A B C L[X Y] E[N]");
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, DetachAFirstChildPromotesItsNextSibling) {
    ASSERT_TRUE(Detach(*a));
    std::unique_ptr<CBaseCmd> detached(a);
    EXPECT_EQ(Shape(root), "B C L[X Y]");
    // B takes over both roles of A: the root's mChild points to it, and it gains mParent while
    // losing mPrev.
    EXPECT_EQ(root.mChild, b);
    EXPECT_EQ(b->mParent, &root);
    EXPECT_EQ(b->mPrev, nullptr);
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, DetachTheOnlyChildEmptiesTheContainer) {
    ASSERT_TRUE(Detach(*x));
    std::unique_ptr<CBaseCmd> detachedX(x);
    // Y became the first child when X left, so this detaches a sole child and must leave mChild
    // null.
    ASSERT_TRUE(Detach(*y));
    std::unique_ptr<CBaseCmd> detachedY(y);
    EXPECT_EQ(l->mChild, nullptr);
    EXPECT_EQ(Shape(root), "A B C L");
}

TEST_F(TreeEditTest, ADetachedSubtreeMovesWhole) {
    // Only the links of L itself are cut; X and Y stay below it. L gets no unique_ptr because it
    // goes back into the tree.
    ASSERT_TRUE(Detach(*l));
    EXPECT_EQ(l->mChild, x);
    EXPECT_EQ(x->mParent, l);
    EXPECT_EQ(Shape(root), "A B C");
    ASSERT_TRUE(InsertBefore(*b, *l));
    EXPECT_EQ(Shape(root), "A L[X Y] B C");
    EXPECT_TRUE(WellFormed(root));
}

TEST_F(TreeEditTest, EditsWhosePreconditionFailsChangeNothing) {
    struct Refused {
        const char* name;
        std::function<bool()> edit;
    };
    // n is not released here: a refused edit does not take the node, so the fixture still deletes
    // it.
    CBaseCmd& node = *n;
    const Refused refused[] = {
        {"InsertAfter the root", [&] { return InsertAfter(root, node); }},
        {"InsertBefore the root", [&] { return InsertBefore(root, node); }},
        {"InsertFirstChild into a leaf", [&] { return InsertFirstChild(*a, node); }},
        {"Detach the root", [&] { return Detach(root); }},
    };
    // The lambdas run here, one by one, on the same tree, so a refused edit that changed something
    // would also show in the later cases.
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(r.edit());
        EXPECT_EQ(Shape(root), "A B C L[X Y]");
        EXPECT_TRUE(WellFormed(root));
        EXPECT_EQ(node.mNext, nullptr);
        EXPECT_EQ(node.mPrev, nullptr);
        EXPECT_EQ(node.mParent, nullptr);
    }
}

}  // namespace
}  // namespace tarn::model_test
