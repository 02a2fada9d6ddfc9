// The streamed export against the form it replaced: a document built with
// nlohmann::ordered_json and dumped with an indent of two, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commands/command_factory.h"
#include "commands/comment_cmd.h"
#include "formats/json_properties.h"
#include "formats/script_json.h"
#include "model/file_format.h"
#include "model/tree_walk.h"
#include "tree_checks.h"

namespace tarn {
namespace {

using model_test::AppendChild;
using Json = nlohmann::ordered_json;

// Builds the expected JSON object from the same property visit that every command offers. An
// ordered_json object keeps its keys in the order they were added, so the visit order becomes the
// key order in the dumped text.
class DocumentWriter : public PropertyVisitor {
  public:
    void Word(const char* name, int32_t& value) override { mObject[name] = value; }
    void Text(const char* name, std::string& value) override {
        if (IsValidUtf8(value)) {
            mObject[name] = value;
        } else {
            // With its default error handler dump throws on a string that is not valid UTF-8, so
            // such a text is stored as an object with its hex digits instead. The byte 0x80, for
            // example, becomes the two digits 80.
            mObject[name] = Json{{kHexKey, ToHex(value)}};
        }
    }
    void Record(const char* name, PropertyRecord& value) override {
        mObject[name] = Properties(value);
    }

    // Each record gets a writer of its own, and Record comes back here for a record inside a
    // record, so nested properties land in a nested object and not among their parent's keys. The
    // move is spelled out because returning a member would otherwise copy it.
    static Json Properties(PropertyRecord& record) {
        DocumentWriter writer;
        record.VisitProperties(writer);
        return std::move(writer.mObject);
    }

  private:
    // Starts as an object because a default Json is null: a record without properties must dump as
    // {}.
    Json mObject = Json::object();
};

// The reference form. The whole document is held in memory before it is dumped, with the tree
// flattened to one list in which the depth of a node stands as its level.
std::string DocumentExport(CRootCmd& root) {
    Json commands = Json::array();
    ForEachInTree(static_cast<CBaseCmd&>(root), [&commands](CBaseCmd& node, size_t depth) {
        // The root is the node at depth 0. Its properties go out as the settings below, so it must
        // not appear as a command too.
        if (depth == 0) return;
        commands.push_back(Json{{"level", depth},
                                {"type", std::string(node.Tag())},
                                {"properties", DocumentWriter::Properties(node)}});
    });
    // The order of these four keys is part of the comparison, as the dump writes them in the order
    // given.
    const Json document{{"format", "tarn-script"},
                        {"version", format::kCurrentVersion},
                        {"settings", DocumentWriter::Properties(root)},
                        {"commands", std::move(commands)}};
    return document.dump(2) + "\n";
}

CBaseCmd& Add(CBaseCmd& parent, const char* tag) {
    return *AppendChild(parent, CreateCommand(tag));
}

void AddComment(CBaseCmd& parent, std::string text) {
    auto comment = std::make_unique<CCommentCmd>();
    comment->mComment = std::move(text);
    AppendChild(parent, std::move(comment));
}

// Every byte once, alone and among others, and texts that need the hex form.
void AddEveryByte(CRootCmd& root) {
    std::string all;
    // Stops at 127 because a byte from 128 up is not valid UTF-8 when it stands alone and would
    // take the hex form. The texts after the loop cover that form.
    for (int byte = 0; byte < 128; ++byte) {
        AddComment(root, std::string(1, static_cast<char>(byte)));
        all += static_cast<char>(byte);
    }
    AddComment(root, all);
    AddComment(root, "\"quoted\" \\back\\ \x7f \xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
    AddComment(root, "caf\xe9");
    // The length is given because the literal holds a nul, where a plain C string would end: 3 + 1
    // + 6 + 1 = 11 bytes.
    AddComment(root, std::string("nul\0inside\xff", 11));
    root.mProgress.Caption = "tab\there\r\n";
    root.mVersion.Description = "\x80";
}

// Each byte that needs an escape, and its neighbours in value, at each place
// of the eight-byte words a text is copied in.
void AddEachEscapeAtEachPlace(CRootCmd& root) {
    std::string bytes;
    for (int byte = 0; byte <= 0x21; ++byte) bytes += static_cast<char>(byte);
    bytes += "\"#[\\]\x7f";
    for (const char byte : bytes) {
        // Seventeen places are two words of eight bytes and one byte over, so each of the 40 bytes
        // is tried at each position in a word and in the remainder.
        for (size_t place = 0; place < 17; ++place) {
            std::string text(17, 'a');
            text[place] = byte;
            AddComment(root, text);
        }
    }
}

// Every command class with its defaults, the containers nested in turns,
// with siblings before and after, and ends at several levels at once.
void AddEveryCommand(CRootCmd& root) {
    static constexpr const char* kTags[] = {
        "Alert", "Write",   "File", "Floop", "Lloop",   "Assign",  "If",        "While",
        "Run",   "Execute", "Exit", "Finfo", "Sysinfo", "Comment", "RegAccess", "RegLoop",
    };
    CBaseCmd* container = &root;
    for (const char* tag : kTags) {
        CBaseCmd& added = Add(*container, tag);
        // The next command goes into the container added last, so the tree gets deeper with each
        // container while the others stay as siblings beside it.
        if (added.mIsContainer != 0) {
            AddComment(added, "first inside " + std::string(tag));
            container = &added;
        }
    }
    // Going from the deepest container straight to the root makes the walk leave all the open
    // levels in one step.
    AddComment(root, "back at the top");
    CBaseCmd* deep = &root;
    for (int level = 0; level < 40; ++level) deep = &Add(*deep, level % 2 == 0 ? "If" : "Lloop");
    AddComment(root, "after forty levels");
}

struct StreamCase {
    const char* name;
    std::function<void(CRootCmd&)> fill;
};

const StreamCase kStreamCases[] = {
    {"EmptyScript", [](CRootCmd&) {}},
    {"OneComment", [](CRootCmd& root) { AddComment(root, "only"); }},
    {"EveryByte", AddEveryByte},
    {"EachEscapeAtEachPlace", AddEachEscapeAtEachPlace},
    {"EveryCommand", AddEveryCommand},
    {"LongTexts",
     [](CRootCmd& root) {
         // Each quote is escaped to two characters, so the second part alone writes 140000. The
         // text below is invalid UTF-8 and doubles to 200000 hex digits.
         AddComment(root, std::string(200000, 'x') + "\n" + std::string(70000, '"'));
         AddComment(root, std::string(100000, '\xff'));
     }},
    {"ManyCommands",
     [](CRootCmd& root) {
         for (int i = 0; i < 5000; ++i) AddComment(root, "comment " + std::to_string(i));
     }},
};

class ScriptJsonStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(ScriptJsonStreamTest, WritesTheBytesOfTheDocumentForm) {
    CRootCmd root;
    GetParam().fill(root);
    const std::string expected = DocumentExport(root);
    // Both ways out are held against the same bytes: the one that returns a string and the one
    // that writes to a stream.
    EXPECT_EQ(ExportScriptJson(root), expected);
    std::ostringstream streamed;
    WriteScriptJson(root, streamed);
    EXPECT_EQ(streamed.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptJsonStreamTest, testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn
