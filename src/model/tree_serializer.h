// The tree part of the record format, walked without recursion.
#pragma once

namespace tarn {

class Archive;
class CBaseCmd;

// Writes `top`'s record, with its tag unless `top` is a script root.
void StoreRecordTree(CBaseCmd& top, Archive& ar);
// Reads `top`'s record; its tag, if any, has already been read. New commands
// are linked in as soon as they exist, so a failed load leaves a tree that
// destroying `top` frees completely.
void LoadRecordTree(CBaseCmd& top, Archive& ar);

}  // namespace tarn
