// The pair list of a record class as a table, gathered once per class from
// its VisitProperties, so that loading a record matches names against the
// table instead of visiting the record and measuring each name again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_format.h"

namespace tarn {

class PropertyRecord;

// "End" as every writer stores it: its length, then its bytes.
inline constexpr std::array<char, 1 + format::kEnd.size()> kEncodedEnd = [] {
    static_assert(format::kEnd.size() <= format::kMaxShortLength);
    std::array<char, 1 + format::kEnd.size()> bytes{static_cast<char>(format::kEnd.size())};
    for (size_t i = 0; i < format::kEnd.size(); ++i) bytes[1 + i] = format::kEnd[i];
    return bytes;
}();

class PropertyLayout {
  public:
    enum class Kind : uint8_t { Word, Text, Record };
    struct Field {
        std::string name;
        std::string encodedName;  // the name as a writer stores it
        Kind kind;
        ptrdiff_t offset;              // of the property from the record's address
        const PropertyLayout* record;  // Kind::Record: the nested record's layout
    };

    // A run of steps that take only known bytes and words, matched in one
    // pass: the bytes 8 at a time, with the words' bits masked out. It may
    // end with the name of a text, whose value follows the run.
    struct Run {
        static constexpr ptrdiff_t kNoText = -1;
        struct Chunk {
            uint64_t expected;
            uint64_t mask;
        };
        struct Word {
            size_t at;         // in the run
            ptrdiff_t offset;  // in the record
        };

        size_t PaddedSize() const { return chunks.size() * sizeof(uint64_t); }
        // True when the PaddedSize() bytes at `bytes` begin with the run.
        bool Matches(const char* bytes) const {
            uint64_t difference = 0;
            for (const Chunk& chunk : chunks) {
                uint64_t word = 0;
                std::memcpy(&word, bytes, sizeof word);
                difference |= (word ^ chunk.expected) & chunk.mask;
                bytes += sizeof word;
            }
            return difference == 0;
        }

        size_t size = 0;  // in bytes
        std::vector<Chunk> chunks;
        std::vector<Word> words;
        ptrdiff_t text = kNoText;  // the offset of that text in the record
    };

    // The record's pairs as every writer stores them, nested records spread
    // out: each name (and each nested record's "End") in turn. A Run step
    // stands before the steps it takes at once.
    struct Step {
        static constexpr size_t kTopLevel = SIZE_MAX;
        enum class Kind : uint8_t { Word, Text, Open, Close, Run };

        std::string_view encoded;  // the name, or "End" for Close
        Kind kind;
        ptrdiff_t offset;              // Word, Text: the property's; Open: the nested record's
        const PropertyLayout* layout;  // Open: the nested record's
        size_t opener;  // the Open step of the nested record this belongs to, or kTopLevel
        size_t closer;  // Open: its Close step; Run: the step after those it takes
        const Run* run;
    };

    PropertyLayout(const PropertyLayout&) = delete;
    PropertyLayout& operator=(const PropertyLayout&) = delete;

    // The layout of the record's class, gathered on first use and kept for
    // the life of the program. Safe to call from any thread.
    static const PropertyLayout& Of(PropertyRecord& record);

    // In the order VisitProperties visits them; no name twice.
    const std::vector<Field>& Fields() const { return mFields; }
    const std::vector<Step>& Steps() const { return mSteps; }
    // The field with this name, or null.
    const Field* Find(std::string_view name) const;

    // Where a field or step lives in a record of this class.
    static void* Target(PropertyRecord& record, ptrdiff_t offset) {
        return reinterpret_cast<char*>(&record) + offset;
    }

  private:
    explicit PropertyLayout(PropertyRecord& record);
    // The first use of a class: gathers its layout and gives it a slot.
    [[gnu::noinline]] static const PropertyLayout& Register(PropertyRecord& record);
    // Appends the steps of this layout's fields, for a record at `offset`
    // inside the one the steps are for.
    void AppendSteps(ptrdiff_t offset, size_t opener, std::vector<Step>& steps) const;
    // Puts a Run step before every two or more steps in a row that a run
    // can take.
    void AddRuns(const std::vector<Step>& steps);

    std::vector<Field> mFields;
    std::vector<Run> mRuns;
    std::vector<Step> mSteps;
};

}  // namespace tarn
