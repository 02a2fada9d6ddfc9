// Properties of a record (a command, the root, a condition), described once
// in pair order and used by the archive, the JSON form and the editor alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

class Archive;
class PropertyRecord;

// Called once per property, in the order the record stores them.
class PropertyVisitor {
  public:
    virtual ~PropertyVisitor() = default;
    virtual void Word(const char* name, int32_t& value) = 0;
    virtual void Text(const char* name, std::string& value) = 0;
    // A word that files hold only when it is not 0: a property added later,
    // whose default keeps the bytes of files written without it. Only the
    // file's writer treats it apart.
    virtual void OptionalWord(const char* name, int32_t& value) { Word(name, value); }
    // A nested record with its own pair list closed by "End".
    virtual void Record(const char* name, PropertyRecord& value) = 0;
};

class PropertyRecord {
  public:
    virtual ~PropertyRecord() = default;
    // Visits the same properties, in the same order, for every object of a
    // class, each a member of the object itself: loading gathers a class's
    // list once and reuses it for every record of that class
    // (PropertyLayout).
    virtual void VisitProperties(PropertyVisitor& visitor) = 0;
    // A name that older files use and that no writer writes any more. Reads
    // the value and returns true when the name is such a name.
    virtual bool ReadLegacyPair(std::string_view name, Archive& ar);
};

// Writes every property in order, then "End".
void StorePairList(PropertyRecord& record, Archive& ar);
// Reads pairs up to and including "End"; unknown names are skipped without
// reading a value; a name given twice keeps the last value.
void LoadPairList(PropertyRecord& record, Archive& ar);

}  // namespace tarn
