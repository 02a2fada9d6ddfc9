#include "commands/list_loop_cmd.h"

#include "model/child_loop.h"
#include "model/command_editor.h"
#include "model/word_bytes.h"
#include "runtime/script.h"
#include "runtime/variable_store.h"

namespace tarn {

int32_t CListLoopCmd::EditProperties() { return EditWithInstalledEditor(*this); }

void CListLoopCmd::VisitProperties(PropertyVisitor& v) {
    v.Text("List", mList);
    v.Text("Variable", mVariable);
}

void CListLoopCmd::DeclareVariables(CVariableStore& store) const { store.Declare(mVariable); }

namespace {

// Most characters are above '\r', so most take one comparison.
bool IsLineBreak(char c) {
    return static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n');
}

// The first line break in [pos, end), or end: eight bytes at a time while
// none of them is below 14, as a line break is.
const char* FindLineBreak(const char* pos, const char* end) {
    for (; end - pos >= 8; pos += 8) {
        if (BytesBelow(LoadWord(pos), '\r' + 1) != 0) break;
    }
    while (pos != end && !IsLineBreak(*pos)) ++pos;
    return pos;
}

}  // namespace

RunStatus CListLoopCmd::Execute(CScript& script) {
    // Nothing changes the list while the loop runs (the debugger's Edit
    // changes the command it stopped at, before that command runs, and
    // while the loop runs it stops only at commands inside), so the field
    // itself is the working copy.
    const std::string_view list = mList;
    const char* const end = list.data() + list.size();
    const char* pos = list.data();
    for (;;) {
        while (pos != end && IsLineBreak(*pos)) ++pos;
        if (pos == end) return RUN_OK;
        const char* const itemEnd = FindLineBreak(pos, end);
        script.ExpandTextInto(std::string_view(pos, itemEnd),
                              mVariableRef.Value(script.Variables(), mVariable));
        pos = itemEnd;
        const RunStatus status = RunChildren(*this, script);
        if (status != RUN_OK) return status;
    }
}

}  // namespace tarn
