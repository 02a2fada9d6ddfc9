// Loading a script file as its bytes come, a window at a time, against
// loading the same bytes held whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/command_factory.h"
#include "commands/list_loop_cmd.h"
#include "model/file_format.h"
#include "model/script_file.h"
#include "recording_sink.h"
#include "sample_scripts.h"
#include "stream_bytes.h"

namespace tarn::model_test {
namespace {

constexpr size_t kNoFault = SIZE_MAX;

// Hands `bytes` on at most `piece` at a time; at `faultAt` it fails.
ByteSource PiecesOf(const std::string& bytes, size_t piece, size_t faultAt = kNoFault) {
    return [&bytes, piece, faultAt, at = size_t{0}](char* to, size_t room) mutable -> ptrdiff_t {
        if (at >= faultAt) return -1;
        const size_t count = std::min({room, piece, bytes.size() - at, faultAt - at});
        std::copy_n(bytes.data() + at, count, to);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
}

struct Outcome {
    bool loaded = false;
    std::string error;
    std::vector<RecordingSink::Shown> shown;
    std::string stored;  // the loaded tree saved again
};

Outcome Describe(LoadResult result, const RecordingSink& sink) {
    Outcome outcome{result.root != nullptr, result.error, sink.shown, {}};
    if (result.root != nullptr) outcome.stored = StoreScriptImage(*result.root);
    return outcome;
}

Outcome LoadWhole(const std::string& image) {
    RecordingSink sink;
    return Describe(LoadScriptImage(image, CreateCommand, sink), sink);
}

// The first `headSize` bytes come as the head, the rest from the source.
Outcome LoadInPieces(const std::string& image, size_t piece, size_t headSize = 0) {
    headSize = std::min(headSize, image.size());
    const std::string rest = image.substr(headSize);
    RecordingSink sink;
    LoadResult result = LoadScriptImage(image.substr(0, headSize), PiecesOf(rest, piece),
                                        image.size(), CreateCommand, sink);
    EXPECT_FALSE(result.sourceFault);
    return Describe(std::move(result), sink);
}

void ExpectSame(const Outcome& pieces, const Outcome& whole, const std::string& what) {
    EXPECT_EQ(pieces.loaded, whole.loaded) << what;
    EXPECT_EQ(pieces.error, whole.error) << what;
    EXPECT_EQ(pieces.shown, whole.shown) << what;
    EXPECT_TRUE(pieces.stored == whole.stored) << what;
}

std::string EveryCommandImage() { return StoreScriptImage(*MakeScriptWithEveryCommand()); }

// A List Loop whose list is longer than the loader's window (256 KiB), with
// the script's other commands after it.
std::string LongListImage() {
    auto root = MakeScriptWithEveryCommand();
    auto loop = std::make_unique<CListLoopCmd>();
    for (int i = 0; i < 100000; ++i) loop->mList += "line" + std::to_string(i) + "\r\n";
    InsertBefore(*root->mChild, *loop.release());
    return StoreScriptImage(*root);
}

TEST(ScriptPiecesTest, LoadsAsTheWholeImageDoesInPiecesOfAnySize) {
    const std::string images[] = {EveryCommandImage(), LongListImage()};
    for (const std::string& image : images) {
        const Outcome whole = LoadWhole(image);
        ASSERT_TRUE(whole.loaded) << whole.error;
        ASSERT_EQ(whole.stored, image);
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{4096}, image.size()}) {
            for (const size_t head : {size_t{0}, size_t{5}, size_t{4096}}) {
                ExpectSame(LoadInPieces(image, piece, head), whole,
                           "piece " + std::to_string(piece) + ", head " + std::to_string(head) +
                               ", image of " + std::to_string(image.size()) + " bytes");
            }
        }
    }
}

// Every damage a file can have at its end or in one byte gives the same
// failure, or the same tree, in pieces as whole: a length byte of 0xFF
// claims a long text that the file does not hold.
TEST(ScriptPiecesTest, ADamagedImageFailsAsTheWholeImageDoes) {
    const std::string image = EveryCommandImage();
    for (size_t size = 0; size < image.size(); ++size) {
        const std::string truncated = image.substr(0, size);
        ExpectSame(LoadInPieces(truncated, 3), LoadWhole(truncated),
                   "cut to " + std::to_string(size) + " bytes");
    }
    for (size_t at = 0; at < image.size(); ++at) {
        for (const char value : {'\0', '\xFF'}) {
            std::string damaged = image;
            damaged[at] = value;
            ExpectSame(LoadInPieces(damaged, 7), LoadWhole(damaged),
                       "byte " + std::to_string(at) + " set to " +
                           std::to_string(static_cast<unsigned char>(value)));
        }
    }
}

TEST(ScriptPiecesTest, ALongTextCutShortEndsTooEarly) {
    const std::string image = LongListImage();
    const std::string truncated = image.substr(0, image.size() / 2);
    const Outcome pieces = LoadInPieces(truncated, 64 * 1024);
    EXPECT_FALSE(pieces.loaded);
    EXPECT_EQ(pieces.error, "the file ends too early");
    ExpectSame(pieces, LoadWhole(truncated), "half of the long list");
}

// A fault of reading says nothing of the file: the load gives up showing no
// message, not even the notice of an older version, since the caller reads
// the file again another way and loads it then.
TEST(ScriptPiecesTest, AFaultOfReadingFailsWithoutAMessage) {
    std::string image = LongListImage();
    image.replace(8, 4, Word(static_cast<int32_t>(format::kOldestUpgradableVersion)));
    const Outcome whole = LoadWhole(image);
    ASSERT_TRUE(whole.loaded) << whole.error;
    ASSERT_EQ(whole.shown.size(), 1u);
    for (const size_t faultAt : {size_t{0}, size_t{6}, size_t{100}, image.size() / 2}) {
        RecordingSink sink;
        const LoadResult result =
            LoadScriptImage({}, PiecesOf(image, 1000, faultAt), image.size(), CreateCommand, sink);
        EXPECT_TRUE(result.sourceFault) << faultAt;
        EXPECT_EQ(result.root, nullptr) << faultAt;
        EXPECT_TRUE(sink.shown.empty()) << faultAt;
    }
    ExpectSame(LoadInPieces(image, 1000), whole, "the older version");
}

}  // namespace
}  // namespace tarn::model_test
