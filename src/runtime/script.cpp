#include "runtime/script.h"

#include "model/tree_walk.h"
#include "runtime/expand_text.h"

namespace tarn {

CScript::CScript() : mRoot(std::make_unique<CRootCmd>()) {}

CScript::CScript(std::unique_ptr<CRootCmd> root) : mRoot(std::move(root)) {
    DeclareTreeVariables(*mRoot, mVariables);
}

std::string CScript::ExpandText(std::string_view text) const {
    return tarn::ExpandText(text, ExpansionContext{mVariables, mRoot->mVersion.Version, mTitle});
}

void DeclareTreeVariables(CBaseCmd& top, CVariableStore& store) {
    ForEachInTree(top, [&store](CBaseCmd& node, size_t) { node.DeclareVariables(store); });
}

}  // namespace tarn
