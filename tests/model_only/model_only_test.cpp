// A program that loads and stores scripts with a factory of its own two
// command classes, linked against the model alone: what the model needs of
// the commands and the runtime is only what it is handed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "model/archive.h"
#include "model/message_sink.h"
#include "model/script_file.h"
#include "model/tree_edit.h"

namespace {

using tarn::CBaseCmd;

// Builds a small tree from two command classes defined here, stores it as an image, loads it back
// through MakeCommand and checks the shape, the labels and a second image. The tags the classes
// return are the strings MakeCommand compares, so a tag changed in one place must be changed in
// the other. The second test stores a command MakeCommand has no branch for and expects an error
// text and no root.
class Note : public CBaseCmd {
  public:
    Note() : CBaseCmd(0, 1, 0) {}
    std::string GetLabel() const override { return mText; }
    std::string_view Tag() const override { return "Comment"; }
    void VisitProperties(tarn::PropertyVisitor& v) override { v.Text("Comment", mText); }
    std::string mText;
};

class Group : public CBaseCmd {
  public:
    Group() : CBaseCmd(1, 1, 0) {}
    std::string_view Tag() const override { return "If"; }
};

std::unique_ptr<CBaseCmd> MakeCommand(std::string_view tag) {
    if (tag == "Comment") return std::make_unique<Note>();
    if (tag == "If") return std::make_unique<Group>();
    throw tarn::ArchiveError(tarn::ArchiveError::Kind::BadFormat, "unknown tag");
}

class NoMessages : public tarn::MessageSink {
  public:
    void ShowMessage(std::string_view text, tarn::MessageIcon) override { shown += text; }
    std::string shown;
};

std::unique_ptr<Note> MakeNote(std::string text) {
    auto note = std::make_unique<Note>();
    note->mText = std::move(text);
    return note;
}

TEST(ModelAloneTest, StoresAndLoadsATreeOfItsOwnClasses) {
    tarn::CRootCmd root;
    auto group = std::make_unique<Group>();
    ASSERT_TRUE(tarn::InsertFirstChild(root, *group));
    // The insert functions take references, so release() is what hands the note over: kept in its
    // temporary unique_ptr, it would be destroyed at the end of the statement while the tree still
    // pointed at it.
    ASSERT_TRUE(tarn::InsertFirstChild(*group, *MakeNote("inside").release()));
    ASSERT_TRUE(tarn::InsertAfter(*group, *MakeNote("after").release()));
    // The tree owns the group by now; a unique_ptr still holding it would delete it a second time.
    group.release();
    const std::string image = tarn::StoreScriptImage(root);

    NoMessages messages;
    tarn::LoadResult loaded = tarn::LoadScriptImage(image, &MakeCommand, messages);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_EQ(messages.shown, "");
    CBaseCmd* first = loaded.root->mChild;
    ASSERT_NE(dynamic_cast<Group*>(first), nullptr);
    ASSERT_NE(first->mChild, nullptr);
    EXPECT_EQ(first->mChild->GetLabel(), "inside");
    ASSERT_NE(first->mNext, nullptr);
    EXPECT_EQ(first->mNext->GetLabel(), "after");
    EXPECT_EQ(tarn::StoreScriptImage(*loaded.root), image);
}

TEST(ModelAloneTest, ATagItsFactoryDoesNotKnowFailsTheLoad) {
    tarn::CRootCmd root;
    // The nested root plays the unknown command. MakeCommand throws ArchiveError for its tag, and
    // the loader is expected to turn that into a null root with an error text.
    auto foreign = std::make_unique<tarn::CRootCmd>();
    foreign->mCanHaveSiblings = 1;
    ASSERT_TRUE(tarn::InsertFirstChild(root, *foreign.release()));
    const std::string record = tarn::StoreRootRecord(root);

    tarn::LoadResult loaded = tarn::LoadRootRecord(record, &MakeCommand);
    EXPECT_EQ(loaded.root, nullptr);
    EXPECT_NE(loaded.error, "");
}

}  // namespace
