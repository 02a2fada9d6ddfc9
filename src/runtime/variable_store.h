// CVariableStore: the script's named texts.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/same_bytes.h"

namespace tarn {

class MessageSink;

inline constexpr std::string_view kEmptyNameMessage = "Variable name cannot be empty";
inline constexpr std::string_view kBadNameMessage =
    "Variable name  must not include any ':' or ']' characters";

// A variable name is any text without ':' and ']'; empty passes only when
// not required. With a sink, a failure is shown as a warning.
bool CheckName(std::string_view name, MessageSink* messages, bool required);

// Every command looks its variables up by name at each use, so a lookup is
// the interpreter's most frequent step: names are hashed a word at a time
// into an open-addressed table of the entries, which never move (variables
// are never removed), so a value found stays where it is.
class CVariableStore {
  public:
    CVariableStore();
    CVariableStore(const CVariableStore&) = delete;
    CVariableStore& operator=(const CVariableStore&) = delete;

    // The value, or `fallback` when no variable has that name.
    std::string GetValue(std::string_view name, std::string_view fallback = {}) const;
    // Null when no variable has that name.
    const std::string* Find(std::string_view name) const {
        if (mFound != nullptr && SameBytes(mFound->name, name)) return &mFound->value;
        return FindAnew(name);
    }
    // Creates the variable if needed; the name is not checked.
    void SetValue(std::string_view name, std::string_view value);
    // Makes a valid name exist (empty when new); invalid names are ignored.
    void Declare(std::string_view name);
    void ClearValues();

    bool Empty() const { return mEntries.empty(); }
    size_t Size() const { return mEntries.size(); }
    // Every name, sorted byte-wise (the store itself has no order).
    std::vector<std::string> SortedNames() const;

  private:
    friend class VariableRef;
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Slot {
        uint64_t hash;  // the name's
        Entry* entry;   // null for a free slot
    };

    // Find past the entry it found last.
    const std::string* FindAnew(std::string_view name) const;
    // The entry of `name`, or null.
    Entry* Lookup(std::string_view name, uint64_t hash) const;
    // The entry of `name`, made with an empty value when missing.
    Entry& Obtain(std::string_view name);
    void Grow();

    const uint64_t mNumber;  // unique among the stores of the process
    // The entry Find found last: a text refers to the same variable often.
    mutable const Entry* mFound = nullptr;
    std::deque<Entry> mEntries;  // grows at its end without moving entries
    std::vector<Slot> mSlots;    // a power of two, at most half of it in use
};

// Where a command's own variable (the loop or result variable its field
// names) lives in a store: looked up once, then checked at each use by a
// compare of the name. Entries never move and are never removed, and every
// store has a number of its own, so the entry found stays right for as long
// as the store and the name are the same.
class VariableRef {
  public:
    // The value of the variable `name` of `store`, made empty when new.
    std::string& Value(CVariableStore& store, std::string_view name) {
        if (mStore == store.mNumber && SameBytes(mEntry->name, name)) return mEntry->value;
        return ValueAnew(store, name);
    }
    // The value of the variable `name` of `store`, or null when it has none
    // (unlike Value, it makes no variable), for a caller that passes the
    // same name at every call since the ref was made: the entry's name need
    // not be compared.
    const std::string* FindSameName(const CVariableStore& store, std::string_view name) {
        if (mStore == store.mNumber) return &mEntry->value;
        return FindAnew(store, name);
    }

  private:
    std::string& ValueAnew(CVariableStore& store, std::string_view name);
    const std::string* FindAnew(const CVariableStore& store, std::string_view name);

    uint64_t mStore = 0;  // the number of the store mEntry is in; 0 for none
    CVariableStore::Entry* mEntry = nullptr;
};

}  // namespace tarn
