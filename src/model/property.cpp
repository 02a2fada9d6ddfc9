#include "model/property.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "model/archive.h"
#include "model/file_format.h"

namespace tarn {

bool PropertyRecord::ReadLegacyPair(std::string_view, CArchive&) { return false; }

namespace {

class PairWriter : public PropertyVisitor {
  public:
    explicit PairWriter(CArchive& ar) : mAr(ar) {}
    void Word(const char* name, int32_t& value) override {
        mAr.WriteString(name);
        mAr.WriteWord(value);
    }
    void Text(const char* name, std::string& value) override {
        mAr.WriteString(name);
        mAr.WriteString(value);
    }
    void Record(const char* name, PropertyRecord& value) override {
        mAr.WriteString(name);
        StorePairList(value, mAr);
    }

  private:
    CArchive& mAr;
};

bool IsKey(std::string_view name, const char* key) {
    const size_t length = std::strlen(key);
    return length == name.size() && std::memcmp(key, name.data(), length) == 0;
}

// Most texts of a script are empty (unused conditions, optional fields);
// clearing is inline where assigning is a call.
void AssignText(std::string& value, std::string_view text) {
    if (text.empty()) {
        value.clear();
    } else {
        value.assign(text);
    }
}

// With the length fixed, the compiler compares in place instead of calling
// memcmp; every record ends with this test.
bool IsEnd(std::string_view name) {
    constexpr size_t kLength = format::kEnd.size();
    return name.size() == kLength && std::memcmp(name.data(), format::kEnd.data(), kLength) == 0;
}

// Reads pairs for as long as they come in the order the record visits its
// properties, which is the order every writer stores them in. It stops at
// the first name out of that order and leaves it to the general reader, so
// it consumes exactly what that reader would have consumed for those pairs.
class InOrderReader : public PropertyVisitor {
  public:
    explicit InOrderReader(CArchive& ar) : mAr(ar), mName(ar.ReadString()) {}

    void Word(const char* name, int32_t& value) override {
        if (!Follows(name)) return;
        value = mAr.ReadWord();
        mName = mAr.ReadString();
    }
    void Text(const char* name, std::string& value) override {
        if (!Follows(name)) return;
        AssignText(value, mAr.ReadString());
        mName = mAr.ReadString();
    }
    void Record(const char* name, PropertyRecord& value) override {
        if (!Follows(name)) return;
        LoadPairList(value, mAr);
        mName = mAr.ReadString();
    }

    // The name read last and not yet handled.
    std::string_view Pending() const { return mName; }

  private:
    bool Follows(const char* name) {
        mInOrder = mInOrder && IsKey(mName, name);
        return mInOrder;
    }

    CArchive& mAr;
    std::string_view mName;
    bool mInOrder = true;
};

// Gathers the record's properties so that names read from the stream can be
// matched without visiting the record once per pair.
class PropertyIndex : public PropertyVisitor {
  public:
    enum class Kind { Word, Text, Record };
    struct Entry {
        std::string_view name;
        Kind kind;
        void* target;
    };

    void Word(const char* name, int32_t& value) override { Add(name, Kind::Word, &value); }
    void Text(const char* name, std::string& value) override { Add(name, Kind::Text, &value); }
    void Record(const char* name, PropertyRecord& value) override {
        Add(name, Kind::Record, &value);
    }

    const Entry* Find(std::string_view name) const {
        for (size_t i = 0; i < mCount; ++i) {
            if (mEntries[i].name == name) return &mEntries[i];
        }
        return nullptr;
    }

  private:
    void Add(std::string_view name, Kind kind, void* target) {
        if (mCount == mEntries.size()) throw std::logic_error("too many properties in one record");
        mEntries[mCount++] = Entry{name, kind, target};
    }

    std::array<Entry, 16> mEntries{};
    size_t mCount = 0;
};

}  // namespace

void StorePairList(PropertyRecord& record, CArchive& ar) {
    PairWriter writer(ar);
    record.VisitProperties(writer);
    ar.WriteString(format::kEnd);
}

void LoadPairList(PropertyRecord& record, CArchive& ar) {
    InOrderReader inOrder(ar);
    record.VisitProperties(inOrder);
    std::string_view name = inOrder.Pending();
    if (IsEnd(name)) return;

    // Names out of order, repeated or unknown: match each against them all.
    PropertyIndex index;
    record.VisitProperties(index);
    for (; !IsEnd(name); name = ar.ReadString()) {
        const PropertyIndex::Entry* entry = index.Find(name);
        if (entry == nullptr) {
            record.ReadLegacyPair(name, ar);
            continue;
        }
        switch (entry->kind) {
            case PropertyIndex::Kind::Word:
                *static_cast<int32_t*>(entry->target) = ar.ReadWord();
                break;
            case PropertyIndex::Kind::Text:
                AssignText(*static_cast<std::string*>(entry->target), ar.ReadString());
                break;
            case PropertyIndex::Kind::Record:
                LoadPairList(*static_cast<PropertyRecord*>(entry->target), ar);
                break;
        }
    }
}

}  // namespace tarn
