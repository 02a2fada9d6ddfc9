#include "formats/json_fragment.h"

namespace tarn {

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
