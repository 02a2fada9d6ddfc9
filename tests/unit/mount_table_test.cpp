// Reading the mount table: fields, escapes, which entries are volumes, and
// the serial a UUID stands for.
#include "platform/mount_table.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace tarn::platform {
namespace {

// These tests pass literal text to ParseMountTable, IsVolume and SerialFromUuid and compare what
// comes back, instead of looking at the mounts of the machine they run on. The parser gets a whole
// table as one string, the volume rule gets one entry per parameterised case, and the serial gets
// a UUID as text. The tests share no state, so they can run in any order.
TEST(MountTableTest, ReadsTheFirstThreeFieldsOfEachLine) {
    const std::vector<MountEntry> entries = ParseMountTable(
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "\n"
        "//server/share /mnt/My\\040Share cifs rw 0 0\n"
        "/dev/sdb1 /media/tab\\011and\\134slash vfat rw 0 0");
    // Five lines make four entries: the blank one gives none, and the last counts although no
    // newline ends it.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].device, "/dev/sda1");
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].type, "ext4");
    EXPECT_EQ(entries[1].type, "proc");
    EXPECT_EQ(entries[2].device, "//server/share");
    // The table holds the four characters \040, an octal escape for a space; \011 and \134 below
    // are a tab and a backslash.
    EXPECT_EQ(entries[2].mountPoint, "/mnt/My Share");
    EXPECT_EQ(entries[3].mountPoint, "/media/tab\tand\\slash");
}

TEST(MountTableTest, AnIncompleteLineIsPassedOver) {
    // The first line has only two fields, so it has no type; the line after it is still read.
    const std::vector<MountEntry> entries = ParseMountTable("broken /x\n/dev/a /a xfs rw 0 0\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mountPoint, "/a");
}

struct VolumeCase {
    const char* mountPoint;
    const char* type;
    bool isVolume;
};

class IsVolumeTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(IsVolumeTest, LeavesOutTheKernelsInterfaces) {
    const MountEntry entry{"dev", GetParam().mountPoint, GetParam().type};
    EXPECT_EQ(IsVolume(entry), GetParam().isVolume) << entry.mountPoint << " " << entry.type;
}

// The mount point counts as well as the type: tmpfs is a volume at /run but not at /sys/fs/cgroup.
// /system is one, so /sys must match as a whole path component.
INSTANTIATE_TEST_SUITE_P(
    Entries, IsVolumeTest,
    testing::Values(VolumeCase{"/", "ext4", true}, VolumeCase{"/boot/efi", "vfat", true},
                    VolumeCase{"/run", "tmpfs", true}, VolumeCase{"/", "overlay", true},
                    VolumeCase{"/mnt/nas", "nfs4", true}, VolumeCase{"/proc", "proc", false},
                    VolumeCase{"/sys", "sysfs", false}, VolumeCase{"/dev", "devtmpfs", false},
                    VolumeCase{"/dev/pts", "devpts", false},
                    VolumeCase{"/sys/fs/cgroup", "tmpfs", false},
                    VolumeCase{"/proc/sys/fs/binfmt_misc", "autofs", false},
                    VolumeCase{"/system", "ext4", true}),
    [](const auto& info) {
        // Two cases share the mount point "/", so the type is added to keep the test names
        // distinct, as GoogleTest requires.
        return test::CaseName(std::string(info.param.mountPoint) + " " + info.param.type);
    });

TEST(SerialFromUuidTest, TakesTheLastEightHexDigits) {
    EXPECT_EQ(SerialFromUuid("ABCD-1234"), 0xABCD1234u);         // FAT
    EXPECT_EQ(SerialFromUuid("0123456789ABCDEF"), 0x89ABCDEFu);  // NTFS
    EXPECT_EQ(SerialFromUuid("1b4e28ba-2fa1-11d2-883f-0016d3cca427"), 0xd3cca427u);
    EXPECT_EQ(SerialFromUuid("abcd"), 0xabcdu);
    // Letters that are not hex digits make the whole text count as 0; picking out just its hex
    // digits would give 0xad.
    EXPECT_EQ(SerialFromUuid("not-a-uuid"), 0u);
    EXPECT_EQ(SerialFromUuid(""), 0u);
}

}  // namespace
}  // namespace tarn::platform
