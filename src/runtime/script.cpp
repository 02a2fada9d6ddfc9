/*
 * Ties a command tree to its variables and title: construction installs the common run wrapper,
 * and text expansion draws on all three.
 */
#include "runtime/script.h"

#include "model/tree_walk.h"
#include "runtime/expand_text.h"
#include "runtime/run_wrapper.h"

namespace tarn {

CScript::CScript() : mRoot(std::make_unique<CRootCmd>()) { InstallRunWrapper(&RunWrapped); }

CScript::CScript(std::unique_ptr<CRootCmd> root) : mRoot(std::move(root)) {
    InstallRunWrapper(&RunWrapped);
    // Uses mRoot because `root` has been moved from and is null by now.
    DeclareTreeVariables(*mRoot, mVariables);
}

std::string CScript::ExpandText(std::string_view text) const {
    return tarn::ExpandText(text, ExpansionContext{mVariables, mRoot->mVersion.Version, mTitle});
}

void DeclareTreeVariables(CBaseCmd& top, CVariableStore& store) {
    ForEachInTree(top, [&store](CBaseCmd& node, size_t) { node.DeclareVariables(store); });
}

}  // namespace tarn
