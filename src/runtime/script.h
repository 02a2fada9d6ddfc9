// CScript: one document's script: the tree, its variables and its title.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/root_cmd.h"
#include "runtime/variable_store.h"

namespace tarn {

class CScript {
public:
    // A new script: a root with default settings and no variables.
    CScript();
    // A loaded tree; the names its commands use are declared.
    explicit CScript(std::unique_ptr<CRootCmd> root);

    CRootCmd& Root() { return *mRoot; }
    const CRootCmd& Root() const { return *mRoot; }
    CVariableStore& Variables() { return mVariables; }
    const CVariableStore& Variables() const { return mVariables; }

    // The name under which the document shows the script (":title").
    const std::string& Title() const { return mTitle; }
    void SetTitle(std::string title) { mTitle = std::move(title); }

    std::string ExpandText(std::string_view text) const;

private:
    std::unique_ptr<CRootCmd> mRoot;
    CVariableStore mVariables;
    std::string mTitle;
};

// Declares, in `store`, the variables that every command of the tree
// declares after loading.
void DeclareTreeVariables(CBaseCmd& top, CVariableStore& store);

}  // namespace tarn
