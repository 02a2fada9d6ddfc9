#include "model/property.h"

#include <cstring>

#include "model/archive.h"
#include "model/file_format.h"
#include "model/property_layout.h"

namespace tarn {

bool PropertyRecord::ReadLegacyPair(std::string_view, Archive&) { return false; }

namespace {

class PairWriter : public PropertyVisitor {
  public:
    explicit PairWriter(Archive& ar) : mAr(ar) {}
    void Word(const char* name, int32_t& value) override {
        mAr.WriteString(name);
        mAr.WriteWord(value);
    }
    void OptionalWord(const char* name, int32_t& value) override {
        if (value != 0) Word(name, value);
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
    Archive& mAr;
};

// Most texts of a script are empty (unused conditions, optional fields), so
// this is inline. The copy itself is the library's memcpy: inlined here, it
// became a rep movs, whose start-up costs more than the short texts it
// copies.
[[gnu::always_inline]] inline void AssignText(std::string& value, std::string_view text) {
    if (text.empty()) {
        value.clear();
    } else {
        value.assign(text.data(), text.size());
    }
}

// With the length fixed, the compiler compares in place instead of calling
// memcmp.
bool IsEnd(std::string_view name) {
    constexpr size_t kLength = format::kEnd.size();
    return name.size() == kLength && std::memcmp(name.data(), format::kEnd.data(), kLength) == 0;
}

void LoadPairs(PropertyRecord& record, const PropertyLayout& layout, Archive& ar);

void ReadValue(PropertyRecord& record, const PropertyLayout::Field& field, Archive& ar) {
    void* const target = PropertyLayout::Target(record, field.offset);
    switch (field.kind) {
        case PropertyLayout::Kind::Word:
            *static_cast<int32_t*>(target) = ar.ReadWord();
            break;
        case PropertyLayout::Kind::Text:
            ar.ReadText(*static_cast<std::string*>(target));
            break;
        case PropertyLayout::Kind::Record:
            LoadPairs(*static_cast<PropertyRecord*>(target), *field.record, ar);
            break;
    }
}

// The pairs after those taken in order, name by name: out of order,
// repeated, unknown, or not in the shortest encoding. The names of a layout
// are distinct, so this finds the field the ordered pass would have taken.
[[gnu::noinline]] void LoadRemainingPairs(PropertyRecord& record, const PropertyLayout& layout,
                                          Archive& ar) {
    for (std::string_view name = ar.ReadString(); !IsEnd(name); name = ar.ReadString()) {
        const PropertyLayout::Field* field = layout.Find(name);
        if (field == nullptr) {
            record.ReadLegacyPair(name, ar);
        } else {
            ReadValue(record, *field, ar);
        }
    }
}

// What a loaded archive's window holds ahead of a record's pairs, so that
// they are taken in place, not name by name at a window's end: more than
// the pairs of almost any record.
constexpr size_t kPairsAhead = 4096;

// Every writer stores the pairs in the layout's order, each name as the
// layout has it encoded and each value in its shortest form: takes them so
// for as long as they come so, in place, nested records included. A nested
// record that strays from that order is read to its "End" name by name,
// and the pairs after it in order again. Returns true when the record's
// "End" followed its pairs.
bool TakeOrderedPairs(PropertyRecord& record, const PropertyLayout& layout, Archive& ar) {
    using Step = PropertyLayout::Step;
    ar.LookAhead(kPairsAhead);
    Archive::InPlaceReader in(ar);
    const Step* const steps = layout.Steps().data();
    const Step* const last = steps + layout.Steps().size();
    for (const Step* step = steps; step != last; ++step) {
        void* const target = PropertyLayout::Target(record, step->offset);
        bool taken = false;
        switch (step->kind) {
            case Step::Kind::Word:
                taken = in.TakeWordAfter(step->encoded, *static_cast<int32_t*>(target));
                break;
            case Step::Kind::Text: {
                std::string_view text;
                taken = in.TakeShortStringAfter(step->encoded, text);
                if (taken) AssignText(*static_cast<std::string*>(target), text);
                break;
            }
            case Step::Kind::Open:
            case Step::Kind::Close:
                taken = in.TakeBytes(step->encoded);
                break;
            case Step::Kind::Run: {
                // Else the steps it stands for, one by one.
                const PropertyLayout::Run& run = *step->run;
                const char* const bytes = in.Peek(run.PaddedSize());
                if (bytes == nullptr || !run.Matches(bytes)) continue;
                for (const PropertyLayout::Run::Word& word : run.words) {
                    *static_cast<int32_t*>(PropertyLayout::Target(record, word.offset)) =
                        Archive::InPlaceReader::WordAt(bytes + word.at);
                }
                in.Skip(run.size);
                if (run.text != PropertyLayout::Run::kNoText) {
                    auto& value =
                        *static_cast<std::string*>(PropertyLayout::Target(record, run.text));
                    std::string_view text;
                    if (in.TakeShortString(text)) {
                        AssignText(value, text);
                    } else {
                        in.Commit();
                        ar.ReadText(value);
                        in.Reload();
                    }
                }
                step = steps + step->closer - 1;
                continue;
            }
        }
        if (taken) continue;
        if (step->opener == Step::kTopLevel) {
            in.Commit();
            return false;
        }
        const Step& open = steps[step->opener];
        in.Commit();
        LoadRemainingPairs(
            *static_cast<PropertyRecord*>(PropertyLayout::Target(record, open.offset)),
            *open.layout, ar);
        in.Reload();
        step = steps + open.closer;
    }
    const bool ended = in.TakeBytes({kEncodedEnd.data(), kEncodedEnd.size()});
    in.Commit();
    return ended;
}

void LoadPairs(PropertyRecord& record, const PropertyLayout& layout, Archive& ar) {
    if (!TakeOrderedPairs(record, layout, ar)) LoadRemainingPairs(record, layout, ar);
}

}  // namespace

void StorePairList(PropertyRecord& record, Archive& ar) {
    PairWriter writer(ar);
    record.VisitProperties(writer);
    ar.WriteString(format::kEnd);
}

void LoadPairList(PropertyRecord& record, Archive& ar) {
    LoadPairs(record, PropertyLayout::Of(record), ar);
}

}  // namespace tarn
