// The reader's keys, kept as a size and two words: every byte of a key up
// to the longest kept whole must tell it from another, and the key must
// come back as it was (a duplicate's message and the set of a large object
// are made from it).
#include "formats/held_key.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn {
namespace {

// Keys of every size around the sizes where the words change.
std::string KeyOfSize(size_t size) {
    std::string key;
    for (size_t i = 0; i < size; ++i) key += static_cast<char>('a' + i % 26);
    return key;
}

TEST(HeldKeyTest, EveryByteOfAKeyTellsItFromAnother) {
    for (size_t size = 0; size <= 24; ++size) {
        const std::string key = KeyOfSize(size);
        HeldKey held;
        held.Hold(key);
        EXPECT_TRUE(held.Is(key)) << size;
        EXPECT_EQ(held.Text(), key);
        for (size_t at = 0; at < size; ++at) {
            std::string other = key;
            other[at] = '\xff';
            EXPECT_FALSE(held.Is(other)) << size << " at " << at;
        }
        EXPECT_FALSE(held.Is(key + "a")) << size;
        if (size > 0) {
            EXPECT_FALSE(held.Is(key.substr(0, size - 1))) << size;
        }
    }
}

TEST(HeldKeyTest, AKeyHeldAgainForgetsTheOneBefore) {
    HeldKey held;
    held.Hold("a key longer than two words");
    held.Hold("short");
    EXPECT_TRUE(held.Is("short"));
    EXPECT_EQ(held.Text(), "short");
    held.Clear();
    EXPECT_TRUE(held.Is(""));
    EXPECT_EQ(held.Text(), "");
}

}  // namespace
}  // namespace tarn
