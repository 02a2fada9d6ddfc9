/*
 * Keeps variables in mEntries and finds them through mSlots, an open-addressing hash table of
 * pointers into it. Obtain adds a name that Lookup does not find. Nothing here removes an entry,
 * and ClearValues empties only the values, so the pointers held by the slots, VariableRef and
 * mFound stay good as long as mEntries leaves its elements in place when it grows.
 */
#include "runtime/variable_store.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "model/message_sink.h"

namespace tarn {

namespace {

[[gnu::always_inline]] inline uint64_t Load64(const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Widened to 64 bits so that HashName can shift it up by 32.
[[gnu::always_inline]] inline uint64_t Load32(const char* bytes) {
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Folds the high bits into the low ones, which alone choose the slot.
[[gnu::always_inline]] inline uint64_t Mix(uint64_t word) {
    word ^= word >> 32;
    word *= 0xD6E8FEB86659FD93u;
    word ^= word >> 32;
    return word;
}

// Names are short: up to 16 bytes take two loads, which may overlap, and
// longer ones a multiply per 8 bytes.
[[gnu::always_inline]] inline uint64_t HashName(std::string_view name) {
    const char* const p = name.data();
    const size_t n = name.size();
    constexpr uint64_t kOdd = 0x9E3779B97F4A7C15u;
    // The length takes part because "a" and "aa" give the same three bytes in the shortest case
    // below.
    uint64_t h = n * kOdd;
    if (n >= 8) {
        // Stops short of the last 1 to 8 bytes, which the final load covers: 13 bytes are read at
        // 0 and 5, 20 bytes at 0, 8 and 12.
        for (size_t i = 0; i + 8 < n; i += 8) h = (h ^ Load64(p + i)) * kOdd;
        h ^= Load64(p + n - 8);
    } else if (n >= 4) {
        h ^= Load32(p) | Load32(p + n - 4) << 32;
    } else if (n > 0) {
        h ^= static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
             static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
             static_cast<unsigned char>(p[n - 1]);
    }
    return Mix(h * kOdd);
}

constexpr size_t kFirstTableSize = 16;

std::atomic<uint64_t> gStoresMade{0};

}  // namespace

bool CheckName(std::string_view name, MessageSink* messages, bool required) {
    if (name.empty()) {
        if (!required) return true;
        if (messages != nullptr) messages->ShowMessage(kEmptyNameMessage, MessageIcon::Warning);
        return false;
    }
    if (name.find_first_of(":]") != std::string_view::npos) {
        if (messages != nullptr) messages->ShowMessage(kBadNameMessage, MessageIcon::Warning);
        return false;
    }
    return true;
}

// VariableRef notes this number beside its entry; unlike an address, it does not come back with a
// later store.
CVariableStore::CVariableStore() : mNumber(++gStoresMade) {}

std::string& VariableRef::ValueAnew(CVariableStore& store, std::string_view name) {
    mEntry = &store.Obtain(name);
    mStore = store.mNumber;
    return mEntry->value;
}

// A miss leaves the reference as it was, so a name added later can still be found.
const std::string* VariableRef::FindAnew(const CVariableStore& store, std::string_view name) {
    CVariableStore::Entry* const entry = store.Lookup(name, HashName(name));
    if (entry == nullptr) return nullptr;
    mEntry = entry;
    mStore = store.mNumber;
    return &entry->value;
}

CVariableStore::Entry* CVariableStore::Lookup(std::string_view name, uint64_t hash) const {
    if (mSlots.empty()) return nullptr;
    const size_t mask = mSlots.size() - 1;
    // The mask needs a power-of-two size, and the walk ends because Obtain keeps at least half the
    // slots empty. In 16 slots, hash 47 starts at 15 and goes on at 0.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = mSlots[i];
        if (slot.entry == nullptr) return nullptr;
        if (slot.hash == hash && SameBytes(slot.entry->name, name)) return slot.entry;
    }
}

void CVariableStore::Grow() {
    std::vector<Slot> slots(mSlots.empty() ? kFirstTableSize : mSlots.size() * 2, Slot{0, nullptr});
    const size_t mask = slots.size() - 1;
    // The stored hashes place the entries again without reading a name.
    for (const Slot& slot : mSlots) {
        if (slot.entry == nullptr) continue;
        size_t i = slot.hash & mask;
        while (slots[i].entry != nullptr) i = (i + 1) & mask;
        slots[i] = slot;
    }
    mSlots = std::move(slots);
}

CVariableStore::Entry& CVariableStore::Obtain(std::string_view name) {
    const uint64_t hash = HashName(name);
    if (Entry* entry = Lookup(name, hash)) return *entry;
    // With 16 slots the eighth entry still fits (16 > 16 is false) and the ninth doubles the
    // table. An empty table grows here first.
    if ((mEntries.size() + 1) * 2 > mSlots.size()) Grow();
    // `name` may be a view of a value in the store: copy it before the
    // entry exists.
    mEntries.push_back(Entry{std::string(name), std::string()});
    const size_t mask = mSlots.size() - 1;
    size_t i = hash & mask;
    while (mSlots[i].entry != nullptr) i = (i + 1) & mask;
    mSlots[i] = Slot{hash, &mEntries.back()};
    return mEntries.back();
}

// The fallback is for a missing name; a variable that is present but empty gives an empty string.
std::string CVariableStore::GetValue(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    return value != nullptr ? *value : std::string(fallback);
}

const std::string* CVariableStore::FindAnew(std::string_view name) const {
    const Entry* entry = Lookup(name, HashName(name));
    if (entry == nullptr) return nullptr;
    mFound = entry;
    return &entry->value;
}

// Takes the name unchecked, where Declare silently drops one that CheckName rejects.
void CVariableStore::SetValue(std::string_view name, std::string_view value) {
    Obtain(name).value.assign(value);
}

void CVariableStore::Declare(std::string_view name) {
    if (!CheckName(name, nullptr, true)) return;
    Obtain(name);
}

void CVariableStore::ClearValues() {
    for (Entry& entry : mEntries) entry.value.clear();
}

std::vector<std::string> CVariableStore::SortedNames() const {
    std::vector<std::string> names;
    names.reserve(mEntries.size());
    for (const Entry& entry : mEntries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarn
