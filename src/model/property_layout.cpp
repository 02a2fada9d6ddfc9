#include "model/property_layout.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "model/archive.h"
#include "model/property.h"

namespace tarn {

namespace {

// A text as every writer stores it.
std::string Encoded(std::string_view text) {
    Archive encoder;
    encoder.WriteString(text);
    return encoder.TakeBytes();
}

class FieldGatherer : public PropertyVisitor {
  public:
    FieldGatherer(PropertyRecord& record, std::vector<PropertyLayout::Field>& fields)
        : mRecord(reinterpret_cast<char*>(&record)), mFields(fields) {}

    void Word(const char* name, int32_t& value) override {
        Add(name, PropertyLayout::Kind::Word, &value, nullptr);
    }
    void Text(const char* name, std::string& value) override {
        Add(name, PropertyLayout::Kind::Text, &value, nullptr);
    }
    void Record(const char* name, PropertyRecord& value) override {
        Add(name, PropertyLayout::Kind::Record, &value, &PropertyLayout::Of(value));
    }

  private:
    void Add(const char* name, PropertyLayout::Kind kind, void* target,
             const PropertyLayout* record) {
        for (const PropertyLayout::Field& field : mFields) {
            if (field.name == name) {
                throw std::logic_error(std::string("a record visits \"") + name + "\" twice");
            }
        }
        mFields.push_back(
            {name, Encoded(name), kind, static_cast<char*>(target) - mRecord, record});
    }

    char* mRecord;
    std::vector<PropertyLayout::Field>& mFields;
};

// Every record of a load looks its layout up, so the lookup takes no lock: a
// slot's type is published (release) after its layout is set, and a reader
// that sees the type (acquire) sees the layout. Slots are only ever filled,
// under the registry's lock. A program has a few dozen record classes; any
// beyond the slots are found in the registry, under its lock.
struct Slot {
    std::atomic<const std::type_info*> type{nullptr};
    const PropertyLayout* layout = nullptr;
};
constexpr size_t kSlotCount = 64;
constinit std::array<Slot, kSlotCount> gSlots{};

size_t FirstSlot(const std::type_info* type) {
    const uint64_t mixed =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * uint64_t{0x9E3779B97F4A7C15};
    return static_cast<size_t>(mixed >> 58);  // the top 6 bits: 0 to 63
}
static_assert(kSlotCount == 64, "FirstSlot gives 6 bits");

}  // namespace

PropertyLayout::PropertyLayout(PropertyRecord& record) {
    FieldGatherer gatherer(record, mFields);
    record.VisitProperties(gatherer);
    std::vector<Step> steps;
    AppendSteps(0, Step::kTopLevel, steps);
    AddRuns(steps);
}

namespace {

bool RunCanTake(const PropertyLayout::Step& step) {
    return step.kind != PropertyLayout::Step::Kind::Text;
}

}  // namespace

void PropertyLayout::AddRuns(const std::vector<Step>& steps) {
    // Where the runs begin and end: two or more steps in a row that a run
    // can take, and the name of a text after them (its value ends the run).
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < steps.size();) {
        size_t end = i;
        while (end < steps.size() && RunCanTake(steps[end])) ++end;
        if (end > i && end < steps.size() && steps[end].kind == Step::Kind::Text) ++end;
        if (end - i >= 2) spans.emplace_back(i, end);
        i = std::max(end, i + 1);
    }
    // Where each step lands once the Run steps are in, and where reading
    // goes on before it: at the Run step that stands before it, if any.
    std::vector<size_t> moved(steps.size() + 1);
    std::vector<size_t> before(steps.size() + 1);
    for (size_t i = 0, added = 0, span = 0; i <= steps.size(); ++i) {
        const bool runHere = span < spans.size() && spans[span].first == i;
        if (runHere) {
            ++added;
            ++span;
        }
        moved[i] = i + added;
        before[i] = runHere ? moved[i] - 1 : moved[i];
    }
    mRuns.reserve(spans.size());  // the steps point at them
    size_t span = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (span < spans.size() && spans[span].first == i) {
            const auto [begin, end] = spans[span++];
            std::string expected;
            std::string mask;
            Run& run = mRuns.emplace_back();
            for (size_t k = begin; k < end; ++k) {
                expected += steps[k].encoded;
                mask.append(steps[k].encoded.size(), '\xFF');
                if (steps[k].kind == Step::Kind::Text) run.text = steps[k].offset;
                if (steps[k].kind != Step::Kind::Word) continue;
                run.words.push_back({expected.size(), steps[k].offset});
                expected.append(sizeof(int32_t), '\0');
                mask.append(sizeof(int32_t), '\0');
            }
            run.size = expected.size();
            const size_t padded = (run.size + 7) / 8 * 8;
            expected.resize(padded, '\0');
            mask.resize(padded, '\0');
            for (size_t at = 0; at < padded; at += sizeof(uint64_t)) {
                Run::Chunk chunk{};
                std::memcpy(&chunk.expected, expected.data() + at, sizeof(uint64_t));
                std::memcpy(&chunk.mask, mask.data() + at, sizeof(uint64_t));
                run.chunks.push_back(chunk);
            }
            mSteps.push_back({{}, Step::Kind::Run, 0, nullptr, Step::kTopLevel, before[end], &run});
        }
        Step step = steps[i];
        if (step.opener != Step::kTopLevel) step.opener = moved[step.opener];
        if (step.kind == Step::Kind::Open) step.closer = moved[step.closer];
        mSteps.push_back(step);
    }
}

void PropertyLayout::AppendSteps(ptrdiff_t offset, size_t opener, std::vector<Step>& steps) const {
    for (const Field& field : mFields) {
        const ptrdiff_t at = offset + field.offset;
        switch (field.kind) {
            case Kind::Word:
                steps.push_back(
                    {field.encodedName, Step::Kind::Word, at, nullptr, opener, 0, nullptr});
                break;
            case Kind::Text:
                steps.push_back(
                    {field.encodedName, Step::Kind::Text, at, nullptr, opener, 0, nullptr});
                break;
            case Kind::Record: {
                const size_t open = steps.size();
                steps.push_back(
                    {field.encodedName, Step::Kind::Open, at, field.record, opener, 0, nullptr});
                field.record->AppendSteps(at, open, steps);
                steps[open].closer = steps.size();
                steps.push_back({{kEncodedEnd.data(), kEncodedEnd.size()},
                                 Step::Kind::Close,
                                 at,
                                 nullptr,
                                 open,
                                 0,
                                 nullptr});
                break;
            }
        }
    }
}

const PropertyLayout::Field* PropertyLayout::Find(std::string_view name) const {
    for (const Field& field : mFields) {
        if (SameBytes(name, field.name)) return &field;
    }
    return nullptr;
}

const PropertyLayout& PropertyLayout::Of(PropertyRecord& record) {
    const std::type_info* const type = &typeid(record);
    const size_t first = FirstSlot(type);
    for (size_t i = 0; i < kSlotCount; ++i) {
        const Slot& slot = gSlots[(first + i) % kSlotCount];
        const std::type_info* const seen = slot.type.load(std::memory_order_acquire);
        if (seen == type) return *slot.layout;
        if (seen == nullptr) break;
    }
    return Register(record);
}

const PropertyLayout& PropertyLayout::Register(PropertyRecord& record) {
    // Owns every layout; never destroyed, since a load may run on another
    // thread while the program exits.
    struct Registry {
        std::mutex mutex;
        std::unordered_map<const std::type_info*, std::unique_ptr<const PropertyLayout>> layouts;
    };
    static Registry* const registry = new Registry;

    const std::type_info* const type = &typeid(record);
    {
        const std::lock_guard<std::mutex> lock(registry->mutex);
        const auto known = registry->layouts.find(type);
        if (known != registry->layouts.end()) return *known->second;
    }
    // Gathered without the lock: a nested record's layout is looked up (and
    // registered) on the way.
    std::unique_ptr<const PropertyLayout> gathered(new PropertyLayout(record));

    const std::lock_guard<std::mutex> lock(registry->mutex);
    const auto [entry, added] = registry->layouts.try_emplace(type, std::move(gathered));
    const PropertyLayout& layout = *entry->second;
    if (!added) return layout;  // another thread was first
    const size_t first = FirstSlot(type);
    for (size_t i = 0; i < kSlotCount; ++i) {
        Slot& slot = gSlots[(first + i) % kSlotCount];
        if (slot.type.load(std::memory_order_relaxed) != nullptr) continue;
        slot.layout = &layout;
        slot.type.store(type, std::memory_order_release);
        break;
    }
    return layout;
}

}  // namespace tarn
