/*
 * Holds the defaults a command type overrides and the operations that act on linked commands.
 * Serialize picks loading or storing by the archive's mode, and Run goes through one function
 * pointer shared by all commands.
 */
#include "model/base_cmd.h"

#include <vector>

#include "model/archive.h"
#include "model/tree_serializer.h"

namespace tarn {

namespace {
RunWrapper gRunWrapper = nullptr;
}  // namespace

void InstallRunWrapper(RunWrapper wrapper) { gRunWrapper = wrapper; }

RunStatus CBaseCmd::Run(CScript& script) { return gRunWrapper(*this, script); }

CBaseCmd::~CBaseCmd() {
    std::vector<CBaseCmd*> pending;
    if (mNext != nullptr) pending.push_back(mNext);
    if (mChild != nullptr) pending.push_back(mChild);
    while (!pending.empty()) {
        CBaseCmd* node = pending.back();
        pending.pop_back();
        if (node->mNext != nullptr) pending.push_back(node->mNext);
        if (node->mChild != nullptr) pending.push_back(node->mChild);
        // Both links are cleared before the delete, so the node's own destructor finds nothing to
        // free; otherwise it would delete nodes that are still in pending.
        node->mNext = nullptr;
        node->mChild = nullptr;
        delete node;
    }
}

void CBaseCmd::Serialize(Archive& ar) {
    if (ar.IsLoading()) {
        LoadRecordTree(*this, ar);
    } else {
        StoreRecordTree(*this, ar);
    }
}

RunStatus CBaseCmd::Execute(CScript&) { return RUN_SCRIPT_ERROR; }

std::string CBaseCmd::GetLabel() const { return "BaseCmd"; }

int32_t CBaseCmd::EditProperties() { return 0; }

std::string_view CBaseCmd::Tag() const { return "Base"; }

void CBaseCmd::VisitProperties(PropertyVisitor&) {}

void CBaseCmd::DeclareVariables(CVariableStore&) const {}

}  // namespace tarn
