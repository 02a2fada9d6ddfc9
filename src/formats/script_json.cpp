// Import: the JSON form read as a stream of events, each command linked into
// the tree once its entry is read, without a document of the whole text.
#include "formats/script_json.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/held_key.h"
#include "formats/json_fragment.h"
#include "formats/json_properties.h"
#include "formats/json_token_chars.h"
#include "formats/plain_json_reader.h"
#include "formats/script_json_readers.h"
#include "model/archive.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/tree_edit.h"

namespace tarn {

namespace {

using Kind = JsonFragment::Kind;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string CommandName(size_t position) { return "command " + std::to_string(position); }

// The deepest a script's form nests: the document, its list of commands, a
// command, its properties, a condition, and a text in its hex form.
constexpr int kMaxNesting = 6;

// Refuses, while the text is read, what no script's form holds and what
// would cost memory for nothing: deeper nesting, and a key given twice in
// one object (of which a reader would keep one without a word).
class FormChecks {
  public:
    void Open() {
        if (mOpen.size() >= kMaxNesting) TooDeep();
        mOpen.push_back({mKeyCount, nullptr});
    }

    void Close() {
        mKeyCount = mOpen.back().firstKey;
        mOpen.pop_back();
    }

    void Key(std::string_view key) {
        const OpenObject& object = mOpen.back();
        if (object.many != nullptr) return AddMany(key);
        for (size_t i = object.firstKey; i < mKeyCount; ++i) {
            if (mKeys[i].Is(key)) Twice(key);
        }
        if (mKeyCount - object.firstKey == kFewKeys) return AddMany(key);
        if (mKeyCount == mKeys.size()) mKeys.emplace_back();
        mKeys[mKeyCount++].Hold(key);
    }

  private:
    // Up to this many keys of an object are compared one by one; beyond,
    // they go into a set, so that a huge object costs no square time.
    static constexpr size_t kFewKeys = 16;

    struct OpenObject {
        size_t firstKey;  // its keys are mKeys[firstKey, mKeyCount)
        std::unique_ptr<std::unordered_set<std::string>> many;
    };

    // Out of line, as the few keys' loop is all most objects need.
    [[gnu::noinline]] void AddMany(std::string_view key) {
        OpenObject& object = mOpen.back();
        if (object.many == nullptr) {
            object.many = std::make_unique<std::unordered_set<std::string>>();
            for (size_t i = object.firstKey; i < mKeyCount; ++i) {
                object.many->insert(mKeys[i].Text());
            }
        }
        if (!object.many->emplace(key).second) Twice(key);
    }

    [[noreturn, gnu::noinline]] static void TooDeep() {
        throw ScriptJsonError("the JSON nests deeper than a script's " +
                              std::to_string(kMaxNesting) + " levels");
    }

    [[noreturn, gnu::noinline]] static void Twice(std::string_view key) {
        throw ScriptJsonError("the key " + Quoted(key) + " appears twice in one object");
    }

    std::vector<OpenObject> mOpen;  // of each open object or list
    std::vector<HeldKey> mKeys;
    size_t mKeyCount = 0;
};

// The members of a command's entry, found in one pass over it (no key is
// given twice: the reader refused that).
struct EntryMembers {
    size_t level = JsonFragment::kNone;
    size_t type = JsonFragment::kNone;
    size_t properties = JsonFragment::kNone;
    size_t firstUnknown = JsonFragment::kNone;

    explicit EntryMembers(JsonFragment& entry) {
        for (size_t member = 1; member < entry[0].end; member = entry[member].end) {
            const HeldKey& key = entry[member].key;
            if (key.Is("level")) {
                level = member;
            } else if (key.Is("type")) {
                type = member;
            } else if (key.Is("properties")) {
                properties = member;
            } else if (firstUnknown == JsonFragment::kNone) {
                firstUnknown = member;
            }
        }
    }
};

// Links each command of the outline under the root as its entry is read.
// path[k] is the last command placed at level k, path[0] the root, so a
// command at level n follows path[n] or, one level deeper than the one
// before, starts the children of path[n - 1].
class OutlineBuilder {
  public:
    OutlineBuilder(CRootCmd& root, CommandFactory factory) : mFactory(factory), mPath{&root} {}

    void Add(JsonFragment& entry, size_t position) {
        if (entry[0].kind != Kind::Object) {
            throw ScriptJsonError(CommandName(position) + " must be an object");
        }
        const EntryMembers members(entry);
        std::unique_ptr<CBaseCmd> command = MakeCommand(entry, members.type, position);
        const JsonPlace place{nullptr, command->Tag(), position};
        if (members.firstUnknown != JsonFragment::kNone) {
            throw ScriptJsonError(Describe(place) + ": unknown key " +
                                  Quoted(entry[members.firstUnknown].key.Text()));
        }
        const size_t level = ReadLevel(entry, members.level, place);
        if (const size_t properties = members.properties; properties != JsonFragment::kNone) {
            if (entry[properties].kind != Kind::Object) {
                throw ScriptJsonError(Describe(place) + ": \"properties\" must be an object");
            }
            PropertiesFromJson(entry, properties, *command, place);
        }
        Place(std::move(command), level, place);
    }

  private:
    std::unique_ptr<CBaseCmd> MakeCommand(JsonFragment& entry, size_t type, size_t position) const {
        if (type == JsonFragment::kNone || entry[type].kind != Kind::String) {
            throw ScriptJsonError(CommandName(position) + ": \"type\" must be a string");
        }
        const std::string& tag = entry[type].text;
        try {
            return mFactory(tag);
        } catch (const ArchiveError&) {
            throw ScriptJsonError(CommandName(position) + ": unknown command type " + Quoted(tag));
        }
    }

    static size_t ReadLevel(JsonFragment& entry, size_t at, const JsonPlace& place) {
        if (at == JsonFragment::kNone || entry[at].kind != Kind::Unsigned ||
            entry[at].unsignedValue < 1) {
            throw ScriptJsonError(Describe(place) + ": \"level\" must be an integer of 1 or more");
        }
        if (entry[at].unsignedValue > format::kMaxNestingDepth) {
            throw ScriptJsonError(Describe(place) + ": \"level\" is deeper than the " +
                                  std::to_string(format::kMaxNestingDepth) +
                                  " levels a script may nest");
        }
        return static_cast<size_t>(entry[at].unsignedValue);
    }

    void Place(std::unique_ptr<CBaseCmd> command, size_t level, const JsonPlace& place) {
        if (level > mPath.size()) {
            throw ScriptJsonError(Describe(place) + ": level " + std::to_string(level) +
                                  " is too deep here (at most " + std::to_string(mPath.size()) +
                                  ")");
        }
        if (level == mPath.size()) {
            CBaseCmd& parent = *mPath.back();
            if (!InsertFirstChild(parent, *command)) {
                throw ScriptJsonError(Describe(place) + ": level " + std::to_string(level) +
                                      " puts it inside " + Quoted(parent.Tag()) +
                                      ", which cannot hold commands");
            }
        } else {
            CBaseCmd& previous = *mPath[level];
            if (!InsertAfter(previous, *command)) {
                throw ScriptJsonError(Describe(place) + ": " + Quoted(previous.Tag()) +
                                      " cannot be followed by a command at its level");
            }
            mPath.resize(level);
        }
        mPath.push_back(command.release());
    }

    CommandFactory mFactory;
    std::vector<CBaseCmd*> mPath;
};

// The reader's handler. Faults of the JSON itself (syntax, nesting,
// duplicate keys) raise at once; a fault of the script is kept and raised
// once the whole text has been read, the header's first, then the
// settings', then the commands', as if the document had been read first.
class ScriptReader {
  public:
    // Raised when a text read without its blanks is not JSON: the message
    // must give the place in the text itself.
    struct Reread {};

    ScriptReader(CRootCmd& root, CommandFactory factory, bool exactPlaces)
        : mRoot(root), mOutline(root, factory), mExactPlaces(exactPlaces) {}

    bool null() { return OnScalar(Kind::Null); }
    bool boolean(bool) { return OnScalar(Kind::Boolean); }
    bool number_integer(int64_t value) { return OnScalar(Kind::Negative, value); }
    bool number_unsigned(uint64_t value) { return OnScalar(Kind::Unsigned, 0, value); }
    bool number_float(double, const std::string&) { return OnScalar(Kind::Float); }
    bool binary(Json::binary_t&) { return OnScalar(Kind::Null); }  // not in JSON text

    // nlohmann's reader hands over a std::string, the quick one a view.
    bool string(std::string& text) { return string(std::string_view(text)); }
    bool key(std::string& key) { return this->key(std::string_view(key)); }

    bool string(std::string_view text) {
        if (mCapture != nullptr) {
            if (mCapture->String(text)) Captured();
            return true;
        }
        if (Inner() == Scope::Document) {
            if (mKey == "format") mFormatOk = text == kScriptJsonFormat;
        }
        OnScalarValue(Kind::String, 0, 0);
        return true;
    }

    bool start_object(size_t) {
        mChecks.Open();
        return OnOpen(Kind::Object);
    }
    bool start_array(size_t) {
        mChecks.Open();
        return OnOpen(Kind::Array);
    }
    bool end_object() { return OnClose(); }
    bool end_array() { return OnClose(); }

    bool key(std::string_view key) {
        mChecks.Key(key);
        if (mCapture != nullptr) {
            mCapture->Key(key);
        } else if (Inner() == Scope::Document) {
            mKey = key;
            const bool known =
                key == "format" || key == "version" || key == "settings" || key == "commands";
            if (!known && !mUnknownKey) mUnknownKey = std::string(key);
        }
        return true;
    }

    template <class Exception>
    bool parse_error(size_t, const std::string&, const Exception& error) {
        if (!mExactPlaces) throw Reread();
        // also a number too large for a double
        throw ScriptJsonError(std::string("not valid JSON: ") + error.what());
    }

    // Raises the first fault of the script, if it had one.
    void Finish() const {
        if (!mIsObject) throw ScriptJsonError("the document must be a JSON object");
        if (mUnknownKey) {
            throw ScriptJsonError("the document: unknown key " + Quoted(*mUnknownKey));
        }
        if (!mFormatOk) throw ScriptJsonError("the document's \"format\" must be \"tarn-script\"");
        if (!mVersionOk) {
            throw ScriptJsonError("the document's \"version\" must be " +
                                  std::to_string(format::kCurrentVersion));
        }
        if (mSettingsError) throw *mSettingsError;
        if (mCommandsError) throw *mCommandsError;
    }

  private:
    // What an open object or list is.
    enum class Scope : uint8_t { Document, Commands, Ignored };

    std::optional<Scope> Inner() const {
        if (mScopes.empty()) return std::nullopt;
        return mScopes.back();
    }

    bool OnScalar(Kind kind, int64_t negative = 0, uint64_t unsignedValue = 0) {
        if (mCapture != nullptr) {
            if (mCapture->Scalar(kind, negative, unsignedValue)) Captured();
            return true;
        }
        OnScalarValue(kind, negative, unsignedValue);
        return true;
    }

    // A number, string, true, false or null that no fragment takes.
    void OnScalarValue(Kind kind, int64_t, uint64_t unsignedValue) {
        switch (Where()) {
            case Slot::Version:
                mVersionOk = kind == Kind::Unsigned && unsignedValue == format::kCurrentVersion;
                break;
            case Slot::Settings:
                StartCapture(mSettings);
                if (mCapture->Scalar(kind)) Captured();
                break;
            case Slot::Commands:
                CommandsFault("the document's \"commands\" must be a list");
                break;
            case Slot::Command:
                if (StartCommand() && mCapture->Scalar(kind)) Captured();
                break;
            case Slot::Document:  // not an object: Finish() says so
            case Slot::Other:
                break;
        }
    }

    bool OnOpen(Kind kind) {
        if (mCapture != nullptr) {
            mCapture->Open(kind);
            return true;
        }
        Scope scope = Scope::Ignored;
        switch (Where()) {
            case Slot::Document:
                mIsObject = kind == Kind::Object;
                if (mIsObject) scope = Scope::Document;
                break;
            case Slot::Settings:
                StartCapture(mSettings);
                mCapture->Open(kind);
                return true;
            case Slot::Commands:
                if (kind == Kind::Array) {
                    scope = Scope::Commands;
                } else {
                    CommandsFault("the document's \"commands\" must be a list");
                }
                break;
            case Slot::Command:
                if (StartCommand()) {
                    mCapture->Open(kind);
                    return true;
                }
                break;
            case Slot::Version:
                mVersionOk = false;
                break;
            case Slot::Other:
                break;
        }
        mScopes.push_back(scope);
        return true;
    }

    bool OnClose() {
        mChecks.Close();
        if (mCapture != nullptr) {
            if (mCapture->Close()) Captured();
            return true;
        }
        mScopes.pop_back();
        return true;
    }

    // Where a value that no fragment takes goes.
    enum class Slot : uint8_t { Document, Version, Settings, Commands, Command, Other };

    Slot Where() const {
        const std::optional<Scope> inner = Inner();
        if (!inner) return Slot::Document;
        if (*inner == Scope::Commands) return Slot::Command;
        if (*inner != Scope::Document) return Slot::Other;
        if (mKey == "version") return Slot::Version;
        if (mKey == "settings") return Slot::Settings;
        if (mKey == "commands") return Slot::Commands;
        return Slot::Other;  // "format" is judged by string(), unknown keys by key()
    }

    void StartCapture(JsonFragment& fragment) {
        fragment.Clear();
        mCapture = &fragment;
    }

    // Counts an entry of the list; false when a fault before it already
    // stopped the outline, so that the entry is only read past.
    bool StartCommand() {
        ++mPosition;
        if (mCommandsError) return false;
        StartCapture(mEntry);
        return true;
    }

    // A fragment was read whole.
    void Captured() {
        JsonFragment& fragment = *mCapture;
        mCapture = nullptr;
        try {
            if (&fragment == &mSettings) {
                if (fragment[0].kind != Kind::Object) {
                    throw ScriptJsonError("the document's \"settings\" must be an object");
                }
                PropertiesFromJson(fragment, 0, mRoot, JsonPlace{nullptr, "settings", 0});
            } else {
                mOutline.Add(fragment, mPosition);
            }
        } catch (const ScriptJsonError& e) {
            (&fragment == &mSettings ? mSettingsError : mCommandsError) = e;
        }
    }

    void CommandsFault(const char* message) {
        if (!mCommandsError) mCommandsError = ScriptJsonError(message);
    }

    CRootCmd& mRoot;
    OutlineBuilder mOutline;
    bool mExactPlaces;
    FormChecks mChecks;
    std::vector<Scope> mScopes;        // of the open objects and lists no fragment takes
    std::string mKey;                  // the document's key of the value being read
    JsonFragment* mCapture = nullptr;  // the fragment being read, if any
    JsonFragment mSettings;
    JsonFragment mEntry;
    size_t mPosition = 0;  // of the entry in the list, from 1

    bool mIsObject = false;
    std::optional<std::string> mUnknownKey;
    bool mFormatOk = false;
    bool mVersionOk = false;
    std::optional<ScriptJsonError> mSettingsError;
    std::optional<ScriptJsonError> mCommandsError;
};

template <class Chars>
std::unique_ptr<CRootCmd> Import(Chars begin, Chars end, CommandFactory factory, bool exactPlaces) {
    auto root = std::make_unique<CRootCmd>();
    ScriptReader reader(*root, factory, exactPlaces);
    Json::sax_parse(begin, end, &reader);
    reader.Finish();
    return root;
}

template <class Text>
std::unique_ptr<CRootCmd> ImportPlain(const Text& text, CommandFactory factory) {
    auto root = std::make_unique<CRootCmd>();
    ScriptReader reader(*root, factory, false);
    try {
        if (!ReadPlainJson(text, reader)) return nullptr;
    } catch (const ScriptJsonError&) {
        // A fault of the JSON (nesting, a key twice) or of the quick reader's
        // own: the full reader says which, and where.
        return nullptr;
    }
    reader.Finish();
    return root;
}

}  // namespace

std::unique_ptr<CRootCmd> ImportPlainScriptJson(std::string_view text, CommandFactory factory) {
    return ImportPlain(text, factory);
}

std::unique_ptr<CRootCmd> ImportPlainScriptJson(const TextPieces& pieces, CommandFactory factory) {
    return ImportPlain(pieces, factory);
}

std::unique_ptr<CRootCmd> ImportAnyScriptJson(std::string_view text, CommandFactory factory) {
    const char* const end = text.data() + text.size();
    try {
        return Import(JsonTokenChars(text.data(), end), JsonTokenChars(end, end), factory, false);
    } catch (const ScriptReader::Reread&) {
        return Import(text.data(), end, factory, true);
    }
}

std::unique_ptr<CRootCmd> ImportScriptJson(std::string_view text, CommandFactory factory) {
    if (std::unique_ptr<CRootCmd> root = ImportPlainScriptJson(text, factory)) return root;
    return ImportAnyScriptJson(text, factory);
}

}  // namespace tarn
