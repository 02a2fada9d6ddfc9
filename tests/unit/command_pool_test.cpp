// The command pool's blocks, past the slabs of a huge page that a class
// with many blocks takes.
#include "model/command_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tarn {
namespace {

// The largest class: no command is as large, so the blocks of other tests
// do not mix with these.
constexpr size_t kBlockSize = 512;
// More than the class's slabs of 64 KiB hold, so that huge ones are taken.
constexpr size_t kBlockCount = 12000;
constexpr size_t kHugePage = size_t{2} << 20;

std::vector<void*> AllocateMarked() {
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlockCount; ++i) {
        void* const block = command_pool::Allocate(kBlockSize);
        std::memset(block, static_cast<int>(i & 0xFF), kBlockSize);
        blocks.push_back(block);
    }
    return blocks;
}

// Each block still holds its own mark: none overlaps another.
void ExpectMarked(const std::vector<void*>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(bytes) % 16, 0u) << i;
        const auto mark = static_cast<unsigned char>(i & 0xFF);
        ASSERT_EQ(bytes[0], mark) << i;
        ASSERT_EQ(bytes[kBlockSize - 1], mark) << i;
    }
}

void ReleaseAll(const std::vector<void*>& blocks) {
    for (void* block : blocks) command_pool::Release(block, kBlockSize);
}

TEST(CommandPoolTest, ManyBlocksOfAClassComeFromHugeSlabsAndAreReused) {
#if !TARN_COMMAND_POOL
    GTEST_SKIP() << "this build takes every command from operator new";
#else
    const size_t mappedBefore = command_pool::MappedBytes();
    const std::vector<void*> blocks = AllocateMarked();
    ExpectMarked(blocks);
    const size_t mapped = command_pool::MappedBytes() - mappedBefore;
    EXPECT_GE(mapped, kHugePage);
    EXPECT_EQ(mapped % kHugePage, 0u);
    ReleaseAll(blocks);

    // Freed blocks serve the next ones: nothing more is mapped.
    const std::vector<void*> again = AllocateMarked();
    ExpectMarked(again);
    EXPECT_EQ(command_pool::MappedBytes() - mappedBefore, mapped);
    ReleaseAll(again);
#endif
}

}  // namespace
}  // namespace tarn
