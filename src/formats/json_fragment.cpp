#include "formats/json_fragment.h"

namespace tarn {

void JsonFragment::Clear() {
    mUsed = 0;
    mOpen.clear();
    mSkipped = 0;
    mKeyed = false;
}

JsonFragment::Node& JsonFragment::Add(Kind kind) {
    if (mUsed == mNodes.size()) mNodes.emplace_back();
    Node& node = mNodes[mUsed++];
    node.kind = kind;
    node.taken = false;
    if (!mKeyed) node.key.Clear();
    mKeyed = false;
    node.end = mUsed;
    return node;
}

void JsonFragment::Key(std::string_view key) {
    if (mSkipped != 0) return;
    if (mUsed == mNodes.size()) mNodes.emplace_back();
    mNodes[mUsed].key.Hold(key);
    mKeyed = true;
}

bool JsonFragment::Scalar(Kind kind, int64_t negative, uint64_t unsignedValue) {
    if (mSkipped != 0) return false;
    Node& node = Add(kind);
    node.negative = negative;
    node.unsignedValue = unsignedValue;
    return mOpen.empty();
}

bool JsonFragment::String(std::string_view text) {
    if (mSkipped != 0) return false;
    CopyText(Add(Kind::String).text, text);
    return mOpen.empty();
}

void JsonFragment::Open(Kind kind) {
    if (mSkipped != 0) {
        ++mSkipped;
        return;
    }
    Add(kind);
    if (kind == Kind::Array) {
        mSkipped = 1;
    } else {
        mOpen.push_back(mUsed - 1);
    }
}

bool JsonFragment::Close() {
    if (mSkipped != 0) {
        --mSkipped;
        return mSkipped == 0 && mOpen.empty();
    }
    mNodes[mOpen.back()].end = mUsed;
    mOpen.pop_back();
    return mOpen.empty();
}

size_t JsonFragment::Take(size_t object, std::string_view key) {
    for (size_t member = object + 1; member < mNodes[object].end; member = mNodes[member].end) {
        if (mNodes[member].key.Is(key)) {
            mNodes[member].taken = true;
            return member;
        }
    }
    return kNone;
}

size_t JsonFragment::FirstNotTaken(size_t object) const {
    for (size_t member = object + 1; member < mNodes[object].end; member = mNodes[member].end) {
        if (!mNodes[member].taken) return member;
    }
    return kNone;
}

bool JsonFragment::HasOneMember(size_t object) const {
    const size_t first = object + 1;
    return first < mNodes[object].end && mNodes[first].end == mNodes[object].end;
}

}  // namespace tarn
