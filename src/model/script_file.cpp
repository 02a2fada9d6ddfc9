/*
 * Converts a script between its tree and bytes in two forms: a file image, with three header words
 * ahead of the root record, and the bare record. Both loaders end in ReadRoot and both image
 * writers go through StoreImage, so they share one layout. An ArchiveError becomes a LoadResult
 * without a root.
 */
#include "model/script_file.h"

#include "model/archive.h"
#include "model/file_format.h"

namespace tarn {

namespace {

// The unique_ptr owns the half-read root, so an ArchiveError destroys it on the way out; other
// exception types pass through to the caller.
LoadResult ReadRoot(Archive& ar) {
    auto root = std::make_unique<CRootCmd>();
    try {
        root->Serialize(ar);
    } catch (const ArchiveError& e) {
        return {nullptr, e.what()};
    }
    return {std::move(root), {}};
}

// LoadScriptImage reads these words back in the same order.
void StoreImage(CRootCmd& root, Archive& ar) {
    ar.WriteWord(static_cast<int32_t>(format::kMagic1));
    ar.WriteWord(static_cast<int32_t>(format::kMagic2));
    ar.WriteWord(static_cast<int32_t>(format::kCurrentVersion));
    root.Serialize(ar);
}

}  // namespace

LoadResult LoadScriptImage(std::string_view bytes, CommandFactory factory, MessageSink& messages) {
    Archive ar(bytes, factory);
    uint32_t magic1 = 0;
    uint32_t magic2 = 0;
    uint32_t version = 0;
    try {
        magic1 = static_cast<uint32_t>(ar.ReadWord());
        magic2 = static_cast<uint32_t>(ar.ReadWord());
        version = static_cast<uint32_t>(ar.ReadWord());
    } catch (const ArchiveError& e) {
        return {nullptr, e.what()};
    }
    if (magic1 != format::kMagic1 || magic2 != format::kMagic2) {
        messages.ShowMessage(kNotScriptMessage, MessageIcon::Stop);
        return {nullptr, "not a script file"};
    }
    // The version is unsigned here: a stored -1 becomes 4294967295 and fails the upper bound.
    if (version < format::kOldestUpgradableVersion || version > format::kCurrentVersion) {
        messages.ShowMessage(kIncompatibleMessage, MessageIcon::Stop);
        return {nullptr, "unsupported file version " + std::to_string(version)};
    }
    // Shown before the root is read, so the notice appears even when that read then fails.
    if (version != format::kCurrentVersion) {
        messages.ShowMessage(kUpgradeMessage, MessageIcon::Information);
    }
    return ReadRoot(ar);
}

std::string StoreScriptImage(CRootCmd& root) {
    Archive ar;
    StoreImage(root, ar);
    return ar.TakeBytes();
}

void StoreScriptImage(CRootCmd& root, const ByteSink& sink) {
    Archive ar(sink);
    StoreImage(root, ar);
    ar.Flush();
}

std::string StoreRootRecord(CRootCmd& root) {
    Archive ar;
    root.Serialize(ar);
    return ar.TakeBytes();
}

LoadResult LoadRootRecord(std::string_view bytes, CommandFactory factory) {
    Archive ar(bytes, factory);
    return ReadRoot(ar);
}

}  // namespace tarn
