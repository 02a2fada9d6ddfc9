#include "model/tree_serializer.h"

#include <vector>

#include "model/archive.h"
#include "model/base_cmd.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/property.h"

namespace tarn {

namespace {

// A record is: tag, next flag [next record], child flag [child record],
// pairs, "End". Each frame remembers which of the three parts comes next.
enum class Stage { NextSibling, FirstChild, Pairs };

struct Frame {
    CBaseCmd* node;
    Stage stage;
    size_t depth;  // 0 for the root, 1 for top-level commands
};

std::unique_ptr<CBaseCmd> ReadTaggedCommand(CArchive& ar) {
    return CreateCommand(ar.ReadString());
}

bool IsTreeRoot(const CBaseCmd& node) { return node.mParent == nullptr && node.mPrev == nullptr; }

}  // namespace

void StoreRecordTree(CBaseCmd& top, CArchive& ar) {
    std::vector<Frame> stack;
    stack.push_back({&top, Stage::NextSibling, 0});
    if (!IsTreeRoot(top)) ar.WriteString(top.Tag());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        CBaseCmd* node = frame.node;
        switch (frame.stage) {
            case Stage::NextSibling:
                frame.stage = Stage::FirstChild;
                ar.WriteWord(node->mNext != nullptr ? 1 : 0);
                if (node->mNext != nullptr) {
                    ar.WriteString(node->mNext->Tag());
                    stack.push_back({node->mNext, Stage::NextSibling, 0});
                }
                break;
            case Stage::FirstChild:
                frame.stage = Stage::Pairs;
                ar.WriteWord(node->mChild != nullptr ? 1 : 0);
                if (node->mChild != nullptr) {
                    ar.WriteString(node->mChild->Tag());
                    stack.push_back({node->mChild, Stage::NextSibling, 0});
                }
                break;
            case Stage::Pairs:
                StorePairList(*node, ar);
                stack.pop_back();
                break;
        }
    }
}

void LoadRecordTree(CBaseCmd& top, CArchive& ar) {
    std::vector<Frame> stack;
    stack.push_back({&top, Stage::NextSibling, IsTreeRoot(top) ? 0u : 1u});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        CBaseCmd* node = frame.node;
        const size_t depth = frame.depth;
        switch (frame.stage) {
            case Stage::NextSibling:
                frame.stage = Stage::FirstChild;
                if (ar.ReadWord() != 0) {
                    if (depth == 0) {
                        throw ArchiveError(ArchiveError::Kind::BadFormat,
                                           "the script's root has a sibling");
                    }
                    CBaseCmd* sibling = ReadTaggedCommand(ar).release();
                    node->mNext = sibling;
                    sibling->mPrev = node;
                    stack.push_back({sibling, Stage::NextSibling, depth});
                }
                break;
            case Stage::FirstChild:
                frame.stage = Stage::Pairs;
                if (ar.ReadWord() != 0) {
                    if (depth + 1 > format::kMaxNestingDepth) {
                        throw ArchiveError(ArchiveError::Kind::BadFormat,
                                           "commands are nested deeper than " +
                                               std::to_string(format::kMaxNestingDepth) +
                                               " levels");
                    }
                    CBaseCmd* child = ReadTaggedCommand(ar).release();
                    node->mChild = child;
                    child->mParent = node;
                    stack.push_back({child, Stage::NextSibling, depth + 1});
                }
                break;
            case Stage::Pairs:
                LoadPairList(*node, ar);
                stack.pop_back();
                break;
        }
    }
}

}  // namespace tarn
