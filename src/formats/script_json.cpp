#include "formats/script_json.h"

#include <initializer_list>
#include <set>
#include <vector>

#include "formats/json_properties.h"
#include "model/archive.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/tree_edit.h"
#include "model/tree_walk.h"

namespace tarn {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string CommandName(size_t position) { return "command " + std::to_string(position); }

// Raises for the first key of `object` that is not one of `known`.
void RejectUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                       const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const std::string_view name : known) found = found || name == key;
        if (!found) throw ScriptJsonError(where + ": unknown key " + Quoted(key));
    }
}

const Json* FindKey(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void CheckHeader(const Json& document) {
    if (!document.is_object()) throw ScriptJsonError("the document must be a JSON object");
    RejectUnknownKeys(document, {"format", "version", "settings", "commands"}, "the document");
    const Json* format = FindKey(document, "format");
    if (format == nullptr || *format != kScriptJsonFormat) {
        throw ScriptJsonError("the document's \"format\" must be \"tarn-script\"");
    }
    const Json* version = FindKey(document, "version");
    if (version == nullptr || !version->is_number_integer() ||
        *version != format::kCurrentVersion) {
        throw ScriptJsonError("the document's \"version\" must be " +
                              std::to_string(format::kCurrentVersion));
    }
}

size_t ReadLevel(const Json& entry, const std::string& where) {
    const Json* level = FindKey(entry, "level");
    if (level == nullptr || !level->is_number_integer() || *level < 1) {
        throw ScriptJsonError(where + ": \"level\" must be an integer of 1 or more");
    }
    if (level->is_number_unsigned()
            ? level->get<uint64_t>() > format::kMaxNestingDepth
            : level->get<int64_t>() > static_cast<int64_t>(format::kMaxNestingDepth)) {
        throw ScriptJsonError(where + ": \"level\" is deeper than the " +
                              std::to_string(format::kMaxNestingDepth) +
                              " levels a script may nest");
    }
    return level->get<size_t>();
}

std::unique_ptr<CBaseCmd> MakeCommand(const Json& entry, size_t position, CommandFactory factory) {
    const Json* type = FindKey(entry, "type");
    if (type == nullptr || !type->is_string()) {
        throw ScriptJsonError(CommandName(position) + ": \"type\" must be a string");
    }
    const std::string tag = type->get<std::string>();
    try {
        return factory(tag);
    } catch (const ArchiveError&) {
        throw ScriptJsonError(CommandName(position) + ": unknown command type " + Quoted(tag));
    }
}

// Links the commands of the outline under `root`. path[k] is the last
// command placed at level k, path[0] the root, so a command at level n
// follows path[n] or, one level deeper than the one before, starts the
// children of path[n - 1].
void AddCommands(const Json& commands, CommandFactory factory, CRootCmd& root) {
    if (!commands.is_array()) throw ScriptJsonError("the document's \"commands\" must be a list");
    std::vector<CBaseCmd*> path{&root};
    size_t position = 0;
    for (const Json& entry : commands) {
        ++position;
        if (!entry.is_object()) throw ScriptJsonError(CommandName(position) + " must be an object");
        std::unique_ptr<CBaseCmd> command = MakeCommand(entry, position, factory);
        const std::string where = CommandName(position) + " (" + Quoted(command->Tag()) + ")";
        RejectUnknownKeys(entry, {"level", "type", "properties"}, where);
        const size_t level = ReadLevel(entry, where);
        if (const Json* properties = FindKey(entry, "properties"); properties != nullptr) {
            if (!properties->is_object()) {
                throw ScriptJsonError(where + ": \"properties\" must be an object");
            }
            PropertiesFromJson(*properties, *command, where);
        }
        if (level > path.size()) {
            throw ScriptJsonError(where + ": level " + std::to_string(level) +
                                  " is too deep here (at most " + std::to_string(path.size()) +
                                  ")");
        }
        if (level == path.size()) {
            CBaseCmd& parent = *path.back();
            if (!InsertFirstChild(parent, *command)) {
                throw ScriptJsonError(where + ": level " + std::to_string(level) +
                                      " puts it inside " + Quoted(parent.Tag()) +
                                      ", which cannot hold commands");
            }
        } else {
            CBaseCmd& previous = *path[level];
            if (!InsertAfter(previous, *command)) {
                throw ScriptJsonError(where + ": " + Quoted(previous.Tag()) +
                                      " cannot be followed by a command at its level");
            }
            path.resize(level);
        }
        path.push_back(command.release());
    }
}

}  // namespace

namespace {

// The deepest a script's form nests: the document, its list of commands, a
// command, its properties, a condition, and a text in its hex form.
constexpr int kMaxNesting = 6;

// Refuses, while the text is read, what no script's form holds and what
// would cost memory for nothing: deeper nesting, and a key given twice in
// one object (of which a reader would keep one without a word).
class FormChecks {
  public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= kMaxNesting) {
                    throw ScriptJsonError("the JSON nests deeper than a script's " +
                                          std::to_string(kMaxNesting) + " levels");
                }
                mKeys.emplace_back();
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                mKeys.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!mKeys.back().insert(parsed.get<std::string>()).second) {
                    throw ScriptJsonError("the key " + Quoted(parsed.get<std::string>()) +
                                          " appears twice in one object");
                }
                break;
            case Json::parse_event_t::value:
                break;
        }
        return true;
    }

  private:
    std::vector<std::set<std::string>> mKeys;  // of each open object (empty for lists)
};

}  // namespace

std::unique_ptr<CRootCmd> ImportScriptJson(std::string_view text, CommandFactory factory) {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), FormChecks());
    } catch (const Json::exception& e) {  // also a number too large for a double
        throw ScriptJsonError(std::string("not valid JSON: ") + e.what());
    }
    CheckHeader(document);
    auto root = std::make_unique<CRootCmd>();
    if (const Json* settings = FindKey(document, "settings"); settings != nullptr) {
        if (!settings->is_object()) {
            throw ScriptJsonError("the document's \"settings\" must be an object");
        }
        PropertiesFromJson(*settings, *root, "settings");
    }
    if (const Json* commands = FindKey(document, "commands"); commands != nullptr) {
        AddCommands(*commands, factory, *root);
    }
    return root;
}

}  // namespace tarn
