// One small JSON value (a command of the outline, the settings) kept as it
// was read, so that it can be checked as a whole, in the order the checks
// have always had, whatever order its keys come in. Its storage is reused
// by the next value, so that reading a long outline costs no memory per
// command beyond the tree itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/held_key.h"

namespace tarn {

// `from` into `to`, whose storage it reuses: cheaper, for the short keys
// and texts of a script, than assign, which must allow for an overlap.
inline void CopyText(std::string& to, std::string_view from) {
    to.clear();
    to.append(from.data(), from.size());
}

class JsonFragment {
  public:
    enum class Kind : uint8_t { Null, Boolean, Negative, Unsigned, Float, String, Object, Array };

    // The values in reading order: an object's members follow it, each
    // one's own members before the next. Its size a power of two, so that
    // finding one takes a shift, not a multiplication.
    struct alignas(128) Node {
        HeldKey key;       // its key in the object around it
        std::string text;  // of a String
        Kind kind = Kind::Null;
        bool taken = false;  // a reader has used it
        int64_t negative = 0;
        uint64_t unsignedValue = 0;
        size_t end = 0;  // the index after its last member
    };

    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Forgets the value read before.
    void Clear();

    // The reader's events; each returns true when it completed the value.
    // An array's elements are not kept: no form of a script holds one
    // inside a command or the settings, so it is only ever the wrong kind.
    void Key(std::string_view key);
    bool Scalar(Kind kind, int64_t negative = 0, uint64_t unsignedValue = 0);
    bool String(std::string_view text);
    void Open(Kind kind);
    bool Close();

    Node& operator[](size_t index) { return mNodes[index]; }
    // The member of the object at `object` named `key`, marked as taken, or
    // kNone.
    size_t Take(size_t object, std::string_view key);
    // The first member of the object at `object` that nothing took, or kNone.
    size_t FirstNotTaken(size_t object) const;
    // Whether the object at `object` has exactly one member.
    bool HasOneMember(size_t object) const;

  private:
    Node& Add(Kind kind);

    std::vector<Node> mNodes;  // the first mUsed are the value's
    size_t mUsed = 0;
    std::vector<size_t> mOpen;  // the objects not yet closed
    size_t mSkipped = 0;        // containers open inside an array
    bool mKeyed = false;        // the next node's key is the value's to come
};

// Inline, as the reader makes about ten events for each command and the
// checks look up each of its properties.
inline void JsonFragment::Clear() {
    mUsed = 0;
    mOpen.clear();
    mSkipped = 0;
    mKeyed = false;
}

inline JsonFragment::Node& JsonFragment::Add(Kind kind) {
    if (mUsed == mNodes.size()) mNodes.emplace_back();
    Node& node = mNodes[mUsed++];
    node.kind = kind;
    node.taken = false;
    if (!mKeyed) node.key.Clear();
    mKeyed = false;
    node.end = mUsed;
    return node;
}

inline void JsonFragment::Key(std::string_view key) {
    if (mSkipped != 0) return;
    if (mUsed == mNodes.size()) mNodes.emplace_back();
    mNodes[mUsed].key.Hold(key);
    mKeyed = true;
}

inline bool JsonFragment::Scalar(Kind kind, int64_t negative, uint64_t unsignedValue) {
    if (mSkipped != 0) return false;
    Node& node = Add(kind);
    node.negative = negative;
    node.unsignedValue = unsignedValue;
    return mOpen.empty();
}

inline bool JsonFragment::String(std::string_view text) {
    if (mSkipped != 0) return false;
    CopyText(Add(Kind::String).text, text);
    return mOpen.empty();
}

inline void JsonFragment::Open(Kind kind) {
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

inline bool JsonFragment::Close() {
    if (mSkipped != 0) {
        --mSkipped;
        return mSkipped == 0 && mOpen.empty();
    }
    mNodes[mOpen.back()].end = mUsed;
    mOpen.pop_back();
    return mOpen.empty();
}

inline size_t JsonFragment::Take(size_t object, std::string_view key) {
    for (size_t member = object + 1; member < mNodes[object].end; member = mNodes[member].end) {
        if (mNodes[member].key.Is(key)) {
            mNodes[member].taken = true;
            return member;
        }
    }
    return kNone;
}

inline size_t JsonFragment::FirstNotTaken(size_t object) const {
    for (size_t member = object + 1; member < mNodes[object].end; member = mNodes[member].end) {
        if (!mNodes[member].taken) return member;
    }
    return kNone;
}

inline bool JsonFragment::HasOneMember(size_t object) const {
    const size_t first = object + 1;
    return first < mNodes[object].end && mNodes[first].end == mNodes[object].end;
}

}  // namespace tarn
