// The four edits that change the links of a script tree. An edit whose
// precondition does not hold changes nothing and returns false.
#pragma once

namespace tarn {

class CBaseCmd;

// p becomes r's next sibling; needs r.mCanHaveSiblings.
bool InsertAfter(CBaseCmd& r, CBaseCmd& p);
// p takes r's place and r follows it; r must not be the root.
bool InsertBefore(CBaseCmd& r, CBaseCmd& p);
// p becomes r's first child; needs r.mIsContainer.
bool InsertFirstChild(CBaseCmd& r, CBaseCmd& p);
// q leaves the tree with its subtree; q must not be the root.
bool Detach(CBaseCmd& q);

}  // namespace tarn
