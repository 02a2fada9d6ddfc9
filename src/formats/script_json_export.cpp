// Export: the JSON form written from the tree as it is walked, so that its
// memory does not grow with the script.
#include <sstream>

#include "formats/json_properties.h"
#include "formats/json_stream.h"
#include "formats/script_json.h"
#include "model/file_format.h"
#include "model/tree_walk.h"

namespace tarn {

namespace {

// Every property of a record as a member of the open object.
class PropertyWriter : public PropertyVisitor {
  public:
    explicit PropertyWriter(JsonStream& json) : mJson(json) {}

    // The visitor interface passes values by mutable reference, which is why export takes a
    // non-const root, but these overrides only read them.
    void Word(const char* name, int32_t& value) override {
        mJson.Key(name);
        mJson.Number(value);
    }
    void Text(const char* name, std::string& value) override {
        mJson.Key(name);
        // A JSON string cannot carry arbitrary bytes, so a text that is not valid UTF-8, such as a
        // lone byte FF, becomes an object whose single member holds its bytes in hex.
        if (IsValidUtf8(value)) {
            mJson.String(value);
            return;
        }
        mJson.OpenObject();
        mJson.Key(kHexKey);
        mJson.String(ToHex(value));
        mJson.CloseObject();
    }
    void Record(const char* name, PropertyRecord& value) override {
        mJson.Key(name);
        WriteObject(value);
    }

    // Writes no key itself, so the caller must have written one. A nested record comes back here
    // through Record, one object deeper.
    void WriteObject(PropertyRecord& record) {
        mJson.OpenObject();
        record.VisitProperties(*this);
        mJson.CloseObject();
    }

  private:
    JsonStream& mJson;
};

}  // namespace

void WriteScriptJson(CRootCmd& root, std::ostream& out) {
    JsonStream json(out);
    PropertyWriter properties(json);
    json.OpenObject();
    json.LiteralKey("format");
    json.String(kScriptJsonFormat);
    json.LiteralKey("version");
    json.Number(format::kCurrentVersion);
    json.LiteralKey("settings");
    properties.WriteObject(root);
    json.LiteralKey("commands");
    json.OpenArray();
    ForEachInTree(static_cast<CBaseCmd&>(root), [&](CBaseCmd& node, size_t depth) {
        // The root's properties already stand under "settings", so the outline starts with its
        // children at level 1.
        if (depth == 0) return;
        json.Element();
        json.OpenObject();
        json.LiteralKey("level");
        // Nesting is kept by this number alone: A holding B, followed by A's sibling C, gives
        // levels 1, 2, 1.
        json.Number(static_cast<int64_t>(depth));
        json.LiteralKey("type");
        json.String(node.Tag());
        json.LiteralKey("properties");
        properties.WriteObject(node);
        json.CloseObject();
    });
    json.CloseArray();
    json.CloseObject();
    json.Finish();
}

std::string ExportScriptJson(CRootCmd& root) {
    std::ostringstream out;
    WriteScriptJson(root, out);
    // Calling str on an rvalue stream moves the buffer out, so the whole text is not copied a
    // second time.
    return std::move(out).str();
}

}  // namespace tarn
