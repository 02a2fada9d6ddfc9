/*
 * Checks that RunOnLargeStack runs its work to the end on a separate thread with the stack size
 * asked for, and raises the work's exception again in the caller.
 */
#include "platform/large_stack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <thread>

namespace tarn::platform {
namespace {

// Takes about `levels` times 4 KiB of stack.
size_t Recurse(size_t levels) {
    if (levels == 0) return 0;
    // Volatile keeps the buffer from being optimised away, so each level really uses its 4 KiB.
    volatile char frame[4096];
    frame[0] = 1;
    return Recurse(levels - 1) + static_cast<size_t>(frame[0]);
}

TEST(LargeStackTest, GivesTheWorkMoreStackThanTheMainThreadHas) {
    constexpr size_t kLevels = 16 * 1024;  // 64 MiB, beyond a main thread's 8 MiB
    size_t result = 0;
    RunOnLargeStack(size_t{512} << 20, [&] { result = Recurse(kLevels); });
    EXPECT_EQ(result, kLevels);
}

TEST(LargeStackTest, WaitsForTheWorkOnAThreadOfItsOwn) {
    std::thread::id worker;
    RunOnLargeStack(size_t{1} << 20, [&] { worker = std::this_thread::get_id(); });
    // A default id stands for no thread, so this shows that the work ran before the call returned.
    EXPECT_NE(worker, std::thread::id());
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(LargeStackTest, RaisesTheWorksExceptionAgain) {
    EXPECT_THROW(RunOnLargeStack(size_t{1} << 20, [] { throw std::runtime_error("inside"); }),
                 std::runtime_error);
}

}  // namespace
}  // namespace tarn::platform
