/*
 * Turns a script tree into bytes and back, as a file image (three header words, then the root
 * record) or as the root record alone. Each public function builds an Archive over its input or
 * output and passes it on, so memory, piecewise sources and sinks share one reading and one
 * writing path. Archive errors during a load come back in the LoadResult; those during a store are
 * not caught here.
 */
#include "model/script_file.h"

#include "model/archive.h"
#include "model/file_format.h"

namespace tarn {

namespace {

LoadResult Failed(const ArchiveError& e) {
    return {nullptr, e.what(), e.kind() == ArchiveError::Kind::SourceFault};
}

LoadResult ReadRoot(Archive& ar) {
    auto root = std::make_unique<CRootCmd>();
    try {
        root->Serialize(ar);
    } catch (const ArchiveError& e) {
        // root still owns the partly read tree, so returning destroys it.
        return Failed(e);
    }
    return {std::move(root), {}};
}

void StoreImage(CRootCmd& root, Archive& ar) {
    ar.WriteWord(static_cast<int32_t>(format::kMagic1));
    ar.WriteWord(static_cast<int32_t>(format::kMagic2));
    ar.WriteWord(static_cast<int32_t>(format::kCurrentVersion));
    root.Serialize(ar);
}

LoadResult LoadImage(Archive& ar, MessageSink& messages) {
    uint32_t magic1 = 0;
    uint32_t magic2 = 0;
    uint32_t version = 0;
    try {
        magic1 = static_cast<uint32_t>(ar.ReadWord());
        magic2 = static_cast<uint32_t>(ar.ReadWord());
        version = static_cast<uint32_t>(ar.ReadWord());
    } catch (const ArchiveError& e) {
        return Failed(e);
    }
    if (magic1 != format::kMagic1 || magic2 != format::kMagic2) {
        messages.ShowMessage(kNotScriptMessage, MessageIcon::Stop);
        return {nullptr, "not a script file"};
    }
    // The words are compared unsigned, so a stored -1 counts as 4294967295 and is refused as too
    // new.
    if (version < format::kOldestUpgradableVersion || version > format::kCurrentVersion) {
        messages.ShowMessage(kIncompatibleMessage, MessageIcon::Stop);
        return {nullptr, "unsupported file version " + std::to_string(version)};
    }
    LoadResult loaded = ReadRoot(ar);
    // After the load, so that a file whose bytes could not all be read,
    // which its reader then reads another way, shows it once.
    if (version != format::kCurrentVersion && !loaded.sourceFault) {
        // A malformed record does not hold this notice back, so it can accompany a null root.
        messages.ShowMessage(kUpgradeMessage, MessageIcon::Information);
    }
    return loaded;
}

}  // namespace

LoadResult LoadScriptImage(std::string_view bytes, CommandFactory factory, MessageSink& messages) {
    Archive ar(bytes, factory);
    return LoadImage(ar, messages);
}

LoadResult LoadScriptImage(std::string head, ByteSource source, uint64_t expected,
                           CommandFactory factory, MessageSink& messages) {
    Archive ar(std::move(head), std::move(source), expected, factory);
    return LoadImage(ar, messages);
}

std::string StoreScriptImage(CRootCmd& root) {
    Archive ar;
    StoreImage(root, ar);
    return ar.TakeBytes();
}

void StoreScriptImage(CRootCmd& root, const ByteSink& sink) {
    Archive ar(sink);
    StoreImage(root, ar);
    // Hands on what the archive still holds; without it the sink could miss the end of the image.
    ar.Flush();
}

std::string StoreRootRecord(CRootCmd& root) {
    Archive ar;
    root.Serialize(ar);
    return ar.TakeBytes();
}

LoadResult LoadRootRecord(std::string_view bytes, CommandFactory factory) {
    Archive ar(bytes, factory);
    // No header means no magic or version check, so failures show only in the result.
    return ReadRoot(ar);
}

}  // namespace tarn
