#include "model/tree_serializer.h"

#include <stdexcept>
#include <string>

#include "model/archive.h"
#include "model/base_cmd.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/property.h"

namespace tarn {

namespace {

// A record is: tag, next flag [next record], child flag [child record],
// pairs, "End". The walk keeps no stack: the links lead back from a finished
// record, to the sibling before it (whose child flag comes next) or to the
// parent of a first child (whose pairs come next), so a chain of a million
// commands costs no memory beyond the commands themselves.
enum class Stage { NextSibling, FirstChild, Pairs };

struct Position {
    CBaseCmd* node;
    Stage stage;
    size_t depth;  // 0 for the root, 1 for top-level commands
};

void ReturnFromRecord(Position& at) {
    if (at.node->mPrev != nullptr) {
        at.node = at.node->mPrev;
        at.stage = Stage::FirstChild;
    } else {
        at.node = at.node->mParent;
        at.stage = Stage::Pairs;
        --at.depth;
    }
}

// Storing walks back up the links the tree edits keep, so a tree linked by
// hand without them is refused rather than written wrongly.
[[noreturn]] void ThrowBrokenBackLink() {
    throw std::logic_error("a command's back link does not match its tree");
}

std::unique_ptr<CBaseCmd> ReadTaggedCommand(Archive& ar) {
    return ar.CreateCommand(ar.ReadString());
}

// Only the script's root may not stand in a chain; it alone has no tag. A
// detached command is not a root: its record keeps its tag.
bool IsScriptRoot(const CBaseCmd& node) { return node.mCanHaveSiblings == 0; }

}  // namespace

void StoreRecordTree(CBaseCmd& top, Archive& ar) {
    if (!IsScriptRoot(top)) ar.WriteString(top.Tag());
    Position at{&top, Stage::NextSibling, 0};
    for (;;) {
        CBaseCmd* node = at.node;
        switch (at.stage) {
            case Stage::NextSibling:
                ar.WriteWord(node->mNext != nullptr ? 1 : 0);
                if (node->mNext == nullptr) {
                    at.stage = Stage::FirstChild;
                    break;
                }
                if (node->mNext->mPrev != node) ThrowBrokenBackLink();
                at.node = node->mNext;
                ar.WriteString(at.node->Tag());
                break;
            case Stage::FirstChild:
                ar.WriteWord(node->mChild != nullptr ? 1 : 0);
                if (node->mChild == nullptr) {
                    at.stage = Stage::Pairs;
                    break;
                }
                if (node->mChild->mParent != node || node->mChild->mPrev != nullptr) {
                    ThrowBrokenBackLink();
                }
                at = {node->mChild, Stage::NextSibling, at.depth + 1};
                ar.WriteString(at.node->Tag());
                break;
            case Stage::Pairs:
                StorePairList(*node, ar);
                if (node == &top) return;
                ReturnFromRecord(at);
                break;
        }
    }
}

void LoadRecordTree(CBaseCmd& top, Archive& ar) {
    Position at{&top, Stage::NextSibling, IsScriptRoot(top) ? 0u : 1u};
    for (;;) {
        CBaseCmd* node = at.node;
        switch (at.stage) {
            case Stage::NextSibling:
                if (ar.ReadWord() == 0) {
                    at.stage = Stage::FirstChild;
                    break;
                }
                if (at.depth == 0) {
                    throw ArchiveError(ArchiveError::Kind::BadFormat,
                                       "the script's root has a sibling");
                }
                node->mNext = ReadTaggedCommand(ar).release();
                node->mNext->mPrev = node;
                at.node = node->mNext;
                break;
            case Stage::FirstChild:
                if (ar.ReadWord() == 0) {
                    at.stage = Stage::Pairs;
                    break;
                }
                if (at.depth + 1 > format::kMaxNestingDepth) {
                    throw ArchiveError(ArchiveError::Kind::BadFormat,
                                       "commands are nested deeper than " +
                                           std::to_string(format::kMaxNestingDepth) + " levels");
                }
                node->mChild = ReadTaggedCommand(ar).release();
                node->mChild->mParent = node;
                at = {node->mChild, Stage::NextSibling, at.depth + 1};
                break;
            case Stage::Pairs:
                LoadPairList(*node, ar);
                if (node == &top) return;
                ReturnFromRecord(at);
                break;
        }
    }
}

}  // namespace tarn
