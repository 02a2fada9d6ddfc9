// The watch of a log's index reads the file as it is now, through one Watch,
// and finds nothing where no whole header can be read.
#include "platform/wal_header_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "scratch_folder.h"

namespace tarn::platform {
namespace {

using Header = WalHeaderWatch::Header;

Header Filled(unsigned char byte) {
    Header header{};
    header.fill(byte);
    return header;
}

// Writes `first` and `second` as the two copies at the start of `file`.
void WriteCopies(const std::string& file, const Header& first, const Header& second) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pwrite(fd, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
    EXPECT_EQ(pwrite(fd, second.data(), second.size(), first.size()),
              static_cast<ssize_t>(second.size()));
    close(fd);
}

TEST(WalHeaderWatchTest, EachReadSeesTheHeaderTheFileHoldsNow) {
    test::ScratchFolder folder;
    const std::string database = folder.Path() + "user.db";
    const std::string index = database + "-shm";
    WriteCopies(index, Filled(1), Filled(1));
    ASSERT_EQ(truncate(index.c_str(), 32768), 0);  // an index's first region

    WalHeaderWatch watch;
    watch.Watch(database);
    EXPECT_EQ(watch.Read(), Filled(1));
    WriteCopies(index, Filled(2), Filled(2));  // a commit elsewhere
    EXPECT_EQ(watch.Read(), Filled(2));
    WriteCopies(index, Filled(3), Filled(2));  // a writer between the copies
    EXPECT_EQ(watch.Read(), std::nullopt);
    WriteCopies(index, Filled(3), Filled(3));
    EXPECT_EQ(watch.Read(), Filled(3));
    watch.Stop();
    EXPECT_EQ(watch.Read(), std::nullopt);
}

struct UnreadableCase {
    const char* name;
    void (*plant)(const std::string& index);
};

const UnreadableCase kUnreadableCases[] = {
    {"Missing", [](const std::string&) {}},
    // As the first connection to open it leaves it; a mapping would fault.
    {"Empty",
     [](const std::string& index) {
         WriteCopies(index, Filled(1), Filled(1));
         ASSERT_EQ(truncate(index.c_str(), 0), 0);
     }},
    {"Fifo", [](const std::string& index) { ASSERT_EQ(mkfifo(index.c_str(), 0600), 0); }},
    {"Folder", [](const std::string& index) { ASSERT_EQ(mkdir(index.c_str(), 0700), 0); }},
};

class UnreadableIndexTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableIndexTest, ReadsNothing) {
    test::ScratchFolder folder;
    const std::string database = folder.Path() + "user.db";
    GetParam().plant(database + "-shm");
    WalHeaderWatch watch;
    watch.Watch(database);  // a FIFO must not block it
    EXPECT_EQ(watch.Read(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Indexes, UnreadableIndexTest, testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::platform
