// Saving a script file: what lands on disk, and what a failed save leaves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "commands/command_factory.h"
#include "model/script_file.h"
#include "platform/file_io.h"
#include "recording_sink.h"
#include "runtime/script_io.h"
#include "sample_scripts.h"

namespace tarn::model_test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and a script to save. Because the folder starts empty,
// a test can compare the whole list of names in it and so notice a temporary file that a save left
// behind.
class AtomicSaveTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarn-save-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so the folder's real
        // name can be taken from `pattern` only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mScript = std::make_unique<CScript>(MakeScriptWithEveryCommand());
    }
    void TearDown() override {
        std::error_code ignored;
        // A test that ended early may have left the folder without write permission, and its files
        // could then not be removed. Errors go into `ignored` so that cleaning up does not throw.
        fs::permissions(mFolder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(mFolder, ignored);
    }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller goes on to use it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::string bytes;
        // ReadWholeFile returns an error text, and an empty one means success.
        EXPECT_EQ(platform::ReadWholeFile(path, bytes), "");
        return bytes;
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        // Keeps the permission bits with setuid, setgid and sticky, and drops the bits for the
        // file type, so that results compare directly with values such as 0640.
        return info.st_mode & 07777;
    }
    // The names in the folder, to see that no temporary file is left.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mFolder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives entries in no particular order, so they are sorted to compare
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path mFolder;
    std::unique_ptr<CScript> mScript;
    const std::string kOld = "the previous file";
};

TEST_F(AtomicSaveTest, SavedFileHoldsTheImageAndOpensAgain) {
    const std::string path = PathOf("every.trn");
    ASSERT_EQ(SaveScriptFile(*mScript, path), "");
    // The image is made a second time in memory and compared with the file, then with the image of
    // the script opened from that file, so a loss in either direction shows.
    const std::string image = StoreScriptImage(mScript->Root());
    EXPECT_EQ(ReadFile(path), image);
    EXPECT_EQ(Names(), std::vector<std::string>{"every.trn"});

    RecordingSink sink;
    OpenResult opened = OpenScriptFile(path, CreateCommand, sink);
    ASSERT_NE(opened.script, nullptr) << opened.error;
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(opened.script->Title(), "every.trn");
    EXPECT_EQ(StoreScriptImage(opened.script->Root()), image);
}

TEST_F(AtomicSaveTest, NewFileTakesTheUmask) {
    // The umask belongs to the whole process, so it is put back before the first assertion, which
    // could leave the test. With 027 a file created with 0666 ends up as 0640.
    const mode_t previous = umask(027);
    const std::string error = SaveScriptFile(*mScript, PathOf("new.trn"));
    umask(previous);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ModeOf(PathOf("new.trn")), 0640u);
}

TEST_F(AtomicSaveTest, ReplacesAnExistingFileAndKeepsItsMode) {
    const std::string path = PathOf("kept.trn");
    WriteFile(path, kOld);
    // 0604 lets others read but not the group, which a new file would not get under a usual umask
    // such as 022. The mode found afterwards can therefore only come from the old file.
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(SaveScriptFile(*mScript, path), "");
    EXPECT_EQ(ReadFile(path), StoreScriptImage(mScript->Root()));
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.trn"});
}

TEST_F(AtomicSaveTest, SavingThroughALinkReplacesItsTarget) {
    const std::string target = PathOf("target.trn");
    const std::string link = PathOf("link.trn");
    WriteFile(target, kOld);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(SaveScriptFile(*mScript, link), "");
    // Renaming a new file over the link's own path would turn the link into a plain file, so both
    // the link and the content of its target are checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), StoreScriptImage(mScript->Root()));
}

TEST_F(AtomicSaveTest, FolderThatIsAFileFails) {
    const std::string notAFolder = PathOf("plain");
    WriteFile(notAFolder, kOld);
    // The path uses a regular file as if it were a folder, so nothing can be created below it. The
    // file must keep its content.
    const std::string error = SaveScriptFile(*mScript, notAFolder + "/script.trn");
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadFile(notAFolder), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"plain"});
}

TEST_F(AtomicSaveTest, MissingFolderFails) {
    EXPECT_NE(SaveScriptFile(*mScript, PathOf("missing/script.trn")), "");
    EXPECT_TRUE(Names().empty());
}

TEST_F(AtomicSaveTest, WriteFailingHalfwayLeavesTheOldFileIntact) {
    // A file size limit makes the write fail after some bytes, even for
    // root.
    const std::string path = PathOf("script.trn");
    WriteFile(path, kOld);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so even a process without
    // privileges can raise the soft one again afterwards.
    small.rlim_cur = 32;
    // By default SIGXFSZ ends the process that passes the limit. With the signal ignored, the
    // write fails with an error instead, which is the path under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = SaveScriptFile(*mScript, path);
    // The limit and the signal handler hold for the whole process, so both are restored before the
    // expectations, whose output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(error, "");
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"script.trn"});
}

// Bytes made while the file is written land whole and in order; when
// making them raises, the old file stays and no temporary file is left.
TEST_F(AtomicSaveTest, ContentMadeWhileWrittenLandsWholeOrNotAtAll) {
    const std::string path = PathOf("made.trn");
    WriteFile(path, kOld);
    // Hands over three pieces of 1 MiB, filled with 'a', 'b' and 'c', so that a missing, cut or
    // swapped piece changes the result.
    const platform::FileContent pieces = [](const auto& put) {
        for (int i = 0; i < 3; ++i) put(std::string(1 << 20, static_cast<char>('a' + i)));
    };
    ASSERT_EQ(platform::WriteFileAtomically(path, pieces), "");
    EXPECT_EQ(ReadFile(path),
              std::string(1 << 20, 'a') + std::string(1 << 20, 'b') + std::string(1 << 20, 'c'));

    // The successful write above replaced the content, so the old text is put back for the failing
    // one to leave alone.
    WriteFile(path, kOld);
    const platform::FileContent failing = [](const auto& put) {
        put("a first piece");
        // Thrown after a piece has been handed over, so the write has already begun. The exception
        // has to reach the caller and not be turned into an error text.
        throw std::runtime_error("no more");
    };
    EXPECT_THROW(platform::WriteFileAtomically(path, failing), std::runtime_error);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"made.trn"});
}

TEST_F(AtomicSaveTest, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const std::string path = PathOf("script.trn");
    WriteFile(path, kOld);
    // Read and execute let the test list the folder and open files in it, while creating or
    // renaming entries there needs the missing write permission.
    fs::permissions(mFolder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string error = SaveScriptFile(*mScript, path);
    fs::permissions(mFolder, fs::perms::owner_all);
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"script.trn"});
}

// ---- Targets that are not regular files

struct NodeCase {
    const char* name;
    const char* make;  // what `target` is: "fifo", "device", "folder", "link to fifo",
                       // "link to device", "dangling link"
    const char* error;
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SaveTargetTest : public AtomicSaveTest, public testing::WithParamInterface<NodeCase> {
  protected:
    // Makes the node itself. The endings also match the "link to" forms, for which the test adds
    // the link afterwards. A dangling link needs nothing made and returns true, while an unknown
    // word returns false and stops the test.
    static bool MakeNode(const std::string& make, const std::string& node) {
        if (make.ends_with("fifo")) return mkfifo(node.c_str(), 0666) == 0;
        if (make.ends_with("device"))
            return mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (make == "folder") return mkdir(node.c_str(), 0755) == 0;
        return make == "dangling link";
    }
};

// The node stays what it was (a device is never replaced by a plain file
// that anyone may write), and no temporary file is left behind.
TEST_P(SaveTargetTest, IsRefusedAndLeftAsItIs) {
    const NodeCase& c = GetParam();
    const std::string make = c.make;
    const bool device = make.find("device") != std::string::npos;
    if (device && geteuid() != 0) GTEST_SKIP() << "needs root to make a device node";
    const std::string node = PathOf("node");
    const bool link = make.find("link") != std::string::npos;
    ASSERT_TRUE(MakeNode(make, node)) << make;
    if (link) {
        ASSERT_EQ(symlink(node.c_str(), PathOf("target").c_str()), 0);
    }
    const std::string target = link ? PathOf("target") : node;
    const std::vector<std::string> names = Names();
    // Both structures start zeroed. For a dangling link there is no node, so lstat fails before
    // and after the save, the zeros compare equal, and the list of names shows that the save
    // created nothing.
    struct stat before {};
    lstat(node.c_str(), &before);

    const std::string error = SaveScriptFile(*mScript, target);
    // The message names the path the caller gave, which for a link is the link and not the node
    // behind it.
    EXPECT_EQ(error, "cannot write " + target + ": " + c.error);
    struct stat after {};
    lstat(node.c_str(), &after);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(Names(), names);
}

const NodeCase kNodeCases[] = {
    {"Fifo", "fifo", "it is not a regular file"},
    {"LinkToAFifo", "link to fifo", "it is not a regular file"},
    {"Device", "device", "it is not a regular file"},
    {"LinkToADevice", "link to device", "it is not a regular file"},
    {"Folder", "folder", "it is not a regular file"},
    {"DanglingLink", "dangling link", "the link points to no file"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveTargetTest, testing::ValuesIn(kNodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSaveTest, RootSavingAUsersScriptKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const std::string path = PathOf("users.trn");
    WriteFile(path, kOld);
    // Ownership can be given to a bare number, so no account with the id 1000 has to exist. A file
    // newly created by root would belong to root, so the ids checked below show that the owner was
    // carried over.
    ASSERT_EQ(chown(path.c_str(), 1000, 1000), 0);
    ASSERT_EQ(SaveScriptFile(*mScript, path), "");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1000u);
    EXPECT_EQ(info.st_gid, 1000u);
    EXPECT_EQ(ReadFile(path), StoreScriptImage(mScript->Root()));
}

// ---- The input bound

TEST_F(AtomicSaveTest, ARegularFileBeyondTheBoundIsRefusedUnread) {
    const std::string path = PathOf("huge.trn");
    WriteFile(path, "");
    // Sparse: nothing of it is on the disk.
    fs::resize_file(path, platform::kMaxInputBytes + 1);
    std::string bytes;
    EXPECT_EQ(platform::ReadWholeFile(path, bytes), path + " is larger than 1 GiB");
    EXPECT_TRUE(bytes.empty());
    fs::resize_file(path, 100);
    // Here the bound equals the size of the file, which is still accepted.
    EXPECT_EQ(platform::ReadWholeFile(path, bytes, 100), "");
    EXPECT_EQ(bytes.size(), 100u);
}

// A pipe has no size to look at: reading stops at the bound.
TEST_F(AtomicSaveTest, APipeIsReadUpToTheBound) {
    // 4096 bytes fill the bound exactly and must be read whole. 4097 is one too many and must give
    // an error and leave `bytes` empty.
    for (const size_t sent : {size_t{4096}, size_t{4097}}) {
        const std::string fifo = PathOf("fifo" + std::to_string(sent));
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Opening a pipe waits until its other end is opened too, so the writer needs its own
        // thread. It uses `fifo` and `sent` by reference, so it is joined before they go out of
        // scope.
        std::thread writer(
            [&] { std::ofstream(fifo, std::ios::binary) << std::string(sent, 'x'); });
        std::string bytes;
        const std::string error = platform::ReadWholeFile(fifo, bytes, 4096);
        writer.join();
        EXPECT_EQ(error, sent > 4096 ? fifo + " is larger than 4096 bytes" : "") << sent;
        EXPECT_EQ(bytes.size(), sent > 4096 ? 0 : sent);
    }
}

}  // namespace
}  // namespace tarn::model_test
