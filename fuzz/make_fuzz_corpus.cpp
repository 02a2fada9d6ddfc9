// Writes the starting corpus of each fuzz target (the inputs a fuzzing
// session begins from and mutates), each file made by the program itself (a
// script of each command type with every property off its default, one of
// them all nested, the odd forms a loader also takes), and each target's
// dictionary: the names and tokens of its format, which the fuzzer splices
// into its inputs.
//
//   make_fuzz_corpus FUZZ_FOLDER   writes corpus/<target>/* and <target>.dict
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/command_factory.h"
#include "commands/command_types.h"
#include "formats/script_json.h"
#include "model/archive.h"
#include "model/base_cmd.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/property.h"
#include "model/script_file.h"
#include "model/tree_edit.h"

using namespace tarn;

namespace {

// Moves every property off its default: words to 1 (or to 0 where the
// default is not 0), texts to a reference and the property's name.
class NonDefaults : public PropertyVisitor {
  public:
    void Word(const char*, int32_t& value) override { value = value == 0 ? 1 : 0; }
    void Text(const char* name, std::string& value) override { value = "[v] " + std::string(name); }
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }
};

// Sets every text of a record to one value.
class SameText : public PropertyVisitor {
  public:
    explicit SameText(std::string text) : mText(std::move(text)) {}
    void Word(const char*, int32_t&) override {}
    void Text(const char*, std::string& value) override { value = mText; }
    void Record(const char*, PropertyRecord&) override {}

  private:
    std::string mText;
};

std::unique_ptr<CBaseCmd> MakeCommand(std::string_view tag, PropertyVisitor&& values) {
    std::unique_ptr<CBaseCmd> command = CreateCommand(tag);
    command->VisitProperties(values);
    return command;
}

// Links `command` as the last child of `parent` and returns it.
CBaseCmd& AddChild(CBaseCmd& parent, std::unique_ptr<CBaseCmd> command) {
    CBaseCmd* last = parent.mChild;
    while (last != nullptr && last->mNext != nullptr) last = last->mNext;
    const bool linked =
        last == nullptr ? InsertFirstChild(parent, *command) : InsertAfter(*last, *command);
    if (!linked) throw std::logic_error("a seed command cannot be linked there");
    return *command.release();
}

// One command; a container holds a Comment.
std::unique_ptr<CRootCmd> ScriptOf(std::string_view tag) {
    auto root = std::make_unique<CRootCmd>();
    CBaseCmd& command = AddChild(*root, MakeCommand(tag, NonDefaults()));
    if (command.mIsContainer != 0) AddChild(command, MakeCommand("Comment", NonDefaults()));
    return root;
}

// Every type a writer writes, each container nested in the one before it,
// non-default settings, a text that is not UTF-8 and one with a 16-bit
// length prefix.
std::unique_ptr<CRootCmd> ScriptOfAll() {
    auto root = std::make_unique<CRootCmd>();
    NonDefaults settings;
    root->VisitProperties(settings);
    CBaseCmd* container = root.get();
    for (const CommandType& type : CommandTypes()) {
        if (!type.Insertable()) continue;
        CBaseCmd& command = AddChild(*container, MakeCommand(type.tag, NonDefaults()));
        if (command.mIsContainer != 0) container = &command;
    }
    AddChild(*root, MakeCommand("Comment", SameText("Caf\xE9")));  // Windows-1252
    AddChild(*root, MakeCommand("Comment", SameText(std::string(300, 'x'))));
    return root;
}

std::string Header(uint32_t version) {
    Archive ar;
    ar.WriteWord(static_cast<int32_t>(format::kMagic1));
    ar.WriteWord(static_cast<int32_t>(format::kMagic2));
    ar.WriteWord(static_cast<int32_t>(version));
    return ar.TakeBytes();
}

// A root record holding one command whose pairs are written by `pairs`
// instead of by the command's own writer.
template <typename WritePairs>
std::string RecordWithPairs(std::string_view tag, WritePairs&& pairs) {
    Archive ar;
    ar.WriteWord(0);
    ar.WriteWord(1);
    ar.WriteString(tag);
    ar.WriteWord(0);
    ar.WriteWord(0);
    pairs(ar);
    ar.WriteString(format::kEnd);
    CRootCmd defaults;
    StorePairList(defaults, ar);
    return ar.TakeBytes();
}

using Seeds = std::vector<std::pair<std::string, std::string>>;

std::string SeedName(std::string_view tag) {
    std::string name(tag);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Root records, named without an extension.
Seeds RootRecords() {
    Seeds records;
    records.emplace_back("empty", StoreRootRecord(*std::make_unique<CRootCmd>()));
    for (const CommandType& type : CommandTypes()) {
        records.emplace_back(SeedName(type.tag), StoreRootRecord(*ScriptOf(type.tag)));
    }
    records.emplace_back("all", StoreRootRecord(*ScriptOfAll()));
    // The old name of Alert's Buttons.
    records.emplace_back("show_cancel", RecordWithPairs("Alert", [](Archive& ar) {
                             ar.WriteString("ShowCancel");
                             ar.WriteWord(1);
                         }));
    // Pairs out of order, one unknown name (skipped without a value).
    records.emplace_back("out_of_order", RecordWithPairs("Assign", [](Archive& ar) {
                             ar.WriteString("Value");
                             ar.WriteString("1");
                             ar.WriteString("Unknown");
                             ar.WriteString("Variable");
                             ar.WriteString("x");
                         }));
    return records;
}

Seeds ScriptImages(const Seeds& records) {
    Seeds images;
    for (const auto& [name, record] : records) {
        images.emplace_back(name + ".trn", Header(format::kCurrentVersion) + record);
    }
    // An older version, read as the current one.
    images.emplace_back("version3.trn",
                        Header(format::kOldestUpgradableVersion) + StoreRootRecord(*ScriptOfAll()));
    return images;
}

Seeds ClipboardRecords(const Seeds& records) {
    Seeds clips;
    for (const auto& [name, record] : records) clips.emplace_back(name + ".rec", record);
    return clips;
}

Seeds JsonTexts() {
    Seeds texts;
    texts.emplace_back("empty.json", ExportScriptJson(*std::make_unique<CRootCmd>()));
    for (const CommandType& type : CommandTypes()) {
        texts.emplace_back(SeedName(type.tag) + ".json", ExportScriptJson(*ScriptOf(type.tag)));
    }
    texts.emplace_back("all.json", ExportScriptJson(*ScriptOfAll()));
    // Left-out properties keep their defaults; hex digits in either case.
    texts.emplace_back(
        "short.json",
        R"({"format": "tarn-script", "version": 5, "commands": [)"
        R"({"level": 1, "type": "Alert", "properties": {"Message": "Hi"}},)"
        R"({"level": 1, "type": "If"},)"
        R"({"level": 2, "type": "Comment", "properties": {"Comment": {"hex": "4A6b"}}}]})");
    return texts;
}

// Variables ("name=value", each ending in NUL), then the text.
Seeds ExpansionInputs() {
    using namespace std::string_literals;
    return {
        {"plain.txt", "no references at all"s},
        {"variable.txt", "name=World\0Hello, [name]!"s},
        {"nested.txt", "a=[b]-[b]\0b=[c][c]\0c=x\0[a] and [b]"s},
        {"cycle.txt", "a=[b]\0b=[a]\0self=[self][self]\0[a][b][self]"s},
        {"escape.txt", "v=[[]v]\0[[] [] [v] [[]]"s},
        {"unknown.txt", "[nothing] [:nothing] [:] [unclosed"s},
        {"clock.txt", "[:date] [:time] [:date:%Y-%m-%d] [:time:%H.%M.%S] [:date:%c%c%c]"s},
        {"folders.txt", "[:currentfolder][:tempfolder][:systemfolder][:windowsfolder]"s},
        {"script.txt", "[:version] [:title]"s},
        {"empty_value.txt", "empty\0bare=\0[empty][bare]"s},
        {"shell.txt",
         "q=it's\0n=<[:sh:q]>\0self=[:sh:self]\0[:sh:q] [:sh:n] [:sh:self] [:sh:] [:sh]"s},
    };
}

// Every property name of every record, conditions included, in first-seen
// order, and the old name that is read but not written.
class PropertyNames : public PropertyVisitor {
  public:
    void Word(const char* name, int32_t&) override { Add(name); }
    void Text(const char* name, std::string&) override { Add(name); }
    void Record(const char* name, PropertyRecord& value) override {
        Add(name);
        value.VisitProperties(*this);
    }

    static std::vector<std::string> All() {
        PropertyNames names;
        CRootCmd root;
        root.VisitProperties(names);
        for (const CommandType& type : CommandTypes()) type.make()->VisitProperties(names);
        names.Add("ShowCancel");
        return names.mNames;
    }

  private:
    void Add(std::string_view name) {
        if (mSeen.insert(std::string(name)).second) mNames.emplace_back(name);
    }

    std::set<std::string> mSeen;
    std::vector<std::string> mNames;
};

// A string as the stream stores it: its one-byte length, then the bytes.
std::string Prefixed(std::string_view text) {
    Archive ar;
    ar.WriteString(text);
    return ar.TakeBytes();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One dictionary entry per line, in libFuzzer's quoting; repeats left out.
std::string Dictionary(const std::vector<std::string>& entries) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::set<std::string> written;
    std::string text;
    for (const std::string& entry : entries) {
        if (!written.insert(entry).second) continue;
        text += '"';
        for (const unsigned char c : entry) {
            if (c == '"' || c == '\\') {
                text += '\\';
                text += static_cast<char>(c);
            } else if (c >= 0x20 && c < 0x7F) {
                text += static_cast<char>(c);
            } else {
                text += "\\x";
                text += kDigits[c >> 4];
                text += kDigits[c & 15];
            }
        }
        text += "\"\n";
    }
    return text;
}

// Names bare and with their length prefix, words, the header and the
// length prefixes of long texts.
std::vector<std::string> StreamEntries(bool withHeader) {
    using namespace std::string_literals;
    std::vector<std::string> entries;
    std::vector<std::string> names{std::string(format::kEnd)};
    for (const CommandType& type : CommandTypes()) names.emplace_back(type.tag);
    for (const std::string& name : PropertyNames::All()) names.push_back(name);
    for (const std::string& name : names) {
        entries.push_back(name);
        entries.push_back(Prefixed(name));
    }
    entries.insert(entries.end(),
                   {"\0\0\0\0"s, "\x01\0\0\0"s, "\x02\0\0\0"s, "\xFF\xFF\xFF\xFF"s, "\xFF\xFF\x00"s,
                    "\xFF\xFF\xFF"s, "\xFF\xFF\xFF\xFE\xFF\x00\x00"s});
    if (withHeader) {
        const std::string header = Header(format::kCurrentVersion);
        entries.insert(entries.end(), {header.substr(0, 4), header.substr(4, 4), header,
                                       "\x03\0\0\0"s, "\x04\0\0\0"s, "\x05\0\0\0"s, "\x06\0\0\0"s});
    }
    return entries;
}

std::vector<std::string> JsonEntries() {
    std::vector<std::string> entries;
    for (const std::string_view key : {"format", "version", "settings", "commands", "level", "type",
                                       "properties", "hex", "tarn-script"}) {
        entries.push_back(Quoted(key));
    }
    for (const CommandType& type : CommandTypes()) entries.push_back(Quoted(type.tag));
    for (const std::string& name : PropertyNames::All()) entries.push_back(Quoted(name));
    for (const std::string_view piece :
         {"{\"hex\": \"", "\"level\": ", ": {", "[{", "}]", "\\u0000", "\\ud800", "\\u00e9", "5",
          "10000", "10001", "2147483647", "-2147483648", "4294967296", "1e3", "null", "true", "[]",
          "{}"}) {
        entries.emplace_back(piece);
    }
    return entries;
}

// References, the escape, the built-ins and the clock formats' conversions,
// blank-separated, and the NUL that ends a variable.
constexpr std::string_view kExpansionEntries =
    "[ ] [[] [] = :date :time :date: :time: :version :title :currentfolder :systemfolder "
    ":tempfolder :windowsfolder :sh: %Y %c %x %X %E %O %% %-";

std::vector<std::string> ExpansionEntries() {
    std::vector<std::string> entries{std::string(1, '\0')};
    for (size_t start = 0; start < kExpansionEntries.size();) {
        const size_t end = std::min(kExpansionEntries.find(' ', start), kExpansionEntries.size());
        entries.emplace_back(kExpansionEntries.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) WriteFile(folder / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_corpus FUZZ_FOLDER\n";
        return 64;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path corpus = folder / "corpus";
    const Seeds records = RootRecords();
    WriteSeeds(corpus / "script_file", ScriptImages(records));
    WriteSeeds(corpus / "clipboard", ClipboardRecords(records));
    WriteSeeds(corpus / "script_json", JsonTexts());
    WriteSeeds(corpus / "expand_text", ExpansionInputs());
    WriteFile(folder / "script_file.dict", Dictionary(StreamEntries(true)));
    WriteFile(folder / "clipboard.dict", Dictionary(StreamEntries(false)));
    WriteFile(folder / "script_json.dict", Dictionary(JsonEntries()));
    WriteFile(folder / "expand_text.dict", Dictionary(ExpansionEntries()));
    return 0;
}
