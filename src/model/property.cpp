#include "model/property.h"

#include <array>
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
    PropertyIndex index;
    record.VisitProperties(index);
    for (;;) {
        const std::string_view name = ar.ReadString();
        if (name == format::kEnd) return;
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
                static_cast<std::string*>(entry->target)->assign(ar.ReadString());
                break;
            case PropertyIndex::Kind::Record:
                LoadPairList(*static_cast<PropertyRecord*>(entry->target), ar);
                break;
        }
    }
}

}  // namespace tarn
