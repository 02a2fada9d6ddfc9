/*
 * Relinks commands in a tree kept as a first-child link plus a sibling chain. Only the first of a
 * chain carries mParent; later siblings have mPrev instead, and a node with neither counts as a
 * root. Inserting overwrites p's own links without repairing its old neighbours, so p must be
 * detached first; its children come along untouched.
 */
#include "model/tree_edit.h"

#include "model/base_cmd.h"

namespace tarn {

namespace {
bool IsRoot(const CBaseCmd& n) { return n.mPrev == nullptr && n.mParent == nullptr; }
}  // namespace

bool InsertAfter(CBaseCmd& r, CBaseCmd& p) {
    if (r.mCanHaveSiblings == 0) return false;
    p.mNext = r.mNext;
    if (r.mNext != nullptr) r.mNext->mPrev = &p;
    r.mNext = &p;
    p.mPrev = &r;
    p.mParent = nullptr;
    return true;
}

bool InsertBefore(CBaseCmd& r, CBaseCmd& p) {
    if (IsRoot(r)) return false;
    p.mNext = &r;
    if (r.mPrev != nullptr) {
        p.mPrev = r.mPrev;
        r.mPrev->mNext = &p;
        r.mPrev = &p;
        p.mParent = nullptr;
    } else {
        // Here r was a first child: p takes over the parent link and r gives it up for mPrev.
        p.mParent = r.mParent;
        r.mParent->mChild = &p;
        p.mPrev = nullptr;
        r.mPrev = &p;
        r.mParent = nullptr;
    }
    return true;
}

bool InsertFirstChild(CBaseCmd& r, CBaseCmd& p) {
    if (r.mIsContainer == 0) return false;
    p.mNext = r.mChild;
    if (r.mChild != nullptr) {
        r.mChild->mPrev = &p;
        r.mChild->mParent = nullptr;
    }
    r.mChild = &p;
    p.mParent = &r;
    p.mPrev = nullptr;
    return true;
}

bool Detach(CBaseCmd& q) {
    if (q.mPrev != nullptr) {
        q.mPrev->mNext = q.mNext;
        if (q.mNext != nullptr) q.mNext->mPrev = q.mPrev;
    } else if (q.mParent != nullptr) {
        q.mParent->mChild = q.mNext;
        // The next sibling becomes the first child, so it swaps mPrev for the parent link.
        if (q.mNext != nullptr) {
            q.mNext->mPrev = nullptr;
            q.mNext->mParent = q.mParent;
        }
    } else {
        return false;
    }
    // Cleared last because the relinking reads them; a second Detach then returns false.
    q.mNext = nullptr;
    q.mPrev = nullptr;
    q.mParent = nullptr;
    return true;
}

}  // namespace tarn
