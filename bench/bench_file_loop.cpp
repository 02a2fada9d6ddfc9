// A File Loop with subfolders over 100,000 files in 1,000 folders, its
// child a Comment, run as a console run does (with the progress window's
// work), against `find DIR -type f -name PATTERN` over the same tree.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_main.h"
#include "commands/comment_cmd.h"
#include "commands/file_loop_cmd.h"
#include "model/tree_edit.h"
#include "runtime/script.h"
#include "silent_host.h"

// POSIX leaves the declaration of this variable to the program; it hands find the environment of
// the benchmark.
extern char** environ;

namespace tarn::bench {

namespace {

constexpr int kTopFolders = 10;
constexpr int kFoldersPerTop = 99;  // with the top ones, 1,000 folders
constexpr int kFilesPerFolder = 100;
// 10 * (99 + 1) * 100 = 100,000 files; the size_t in front makes the whole product one, to compare
// with the counts of both runs.
constexpr size_t kFiles = size_t{kTopFolders} * (kFoldersPerTop + 1) * kFilesPerFolder;
constexpr const char* kPattern = "*.txt";
constexpr int kRepetitions = 5;
constexpr double kGoal = 1.5;  // Tarn's time at most this many times find's

using Clock = std::chrono::steady_clock;

// Elapsed time rather than CpuSeconds, which counts this process alone and would miss the work
// find does in its own.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The generated tree, removed at the end.
class FileTree {
  public:
    // Builds the tree with files at two depths: each top folder holds its own hundred files beside
    // its 99 subfolders, so a walk that skips the subfolders finds only 1,000 of the 100,000.
    FileTree() {
        const char* tmpdir = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset, or the tree would land in the root folder.
        std::string pattern = std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") +
                              "/tarn-bench-files-XXXXXX";
        // mkdtemp overwrites the X's in place, so `pattern` holds the real folder name only after
        // this call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
        mRoot = pattern;
        for (int top = 0; top < kTopFolders; ++top) {
            const std::string topFolder = mRoot + "/top" + std::to_string(top);
            MakeFolderWithFiles(topFolder);
            for (int sub = 0; sub < kFoldersPerTop; ++sub) {
                MakeFolderWithFiles(topFolder + "/sub" + std::to_string(sub));
            }
        }
    }
    ~FileTree() {
        // The overload with an error code reports failures there instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    // A copy would remove the same tree a second time, or while the first object still needs it.
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    const std::string& Root() const { return mRoot; }

  private:
    static void MakeFolderWithFiles(const std::string& folder) {
        if (mkdir(folder.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::string file = folder + "/file" + std::to_string(i) + ".txt";
            // The files stay empty: both walks are asked only for names and file types.
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) throw std::runtime_error("cannot make " + file);
            close(fd);
        }
    }

    std::string mRoot;
};

// Builds root, File Loop and Comment from the inside out. Each command stays with its unique_ptr
// until its insertion has succeeded and is released only then, so a failed insertion still frees
// it.
std::unique_ptr<CScript> MakeLoopScript(const std::string& folder) {
    auto script = std::make_unique<CScript>();
    script->Root().mShowOkAtEnd = 0;
    auto loop = std::make_unique<CFileLoopCmd>();
    loop->mFolder = folder;
    loop->mFileSpec = kPattern;
    // Matches find's descent into subfolders; without it the loop would miss the files below the
    // top level and the count in TimeTarnOnce would fail.
    loop->mSubFolders = 1;
    loop->mVariable = "file";
    auto comment = std::make_unique<CCommentCmd>();
    comment->mComment = "one file";
    if (!InsertFirstChild(*loop, *comment)) throw std::logic_error("cannot insert the Comment");
    comment.release();
    if (!InsertFirstChild(script->Root(), *loop)) throw std::logic_error("cannot insert the loop");
    loop.release();
    return script;
}

double TimeTarnOnce(CScript& script, SilentHost& host) {
    // The host serves all the runs, so its count must start from zero each time; a full run ends
    // at 100,002.
    host.mChecks = 0;
    const Clock::time_point start = Clock::now();
    const RunStatus status = script.RunScript(host, false);
    const double seconds = SecondsSince(start);
    // The root, the loop and one Comment per file pass the wrapper.
    if (status != RUN_OK || host.mChecks != kFiles + 2) {
        throw std::runtime_error("the Tarn loop did not visit every file");
    }
    return seconds;
}

// find's run from start to exit, its output read (and counted) as it comes.
double TimeFindOnce(const std::string& folder) {
    const std::vector<std::string> args{"find", folder, "-type", "f", "-name", kPattern};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn; the
    // cast only satisfies the signature of posix_spawnp.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the two pipe ends as they are; the duplicate
    // made on its standard output does not carry the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before the reading starts, or read would never report the
    // end of the output.
    close(pipeFds[1]);
    size_t lines = 0;
    char buffer[65536];
    // The pipe is emptied before the wait: find would block on a full pipe and never exit if the
    // parent waited first. After a failed spawn nobody holds the write end, so the loop ends at
    // once and the error is raised below.
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        lines += static_cast<size_t>(std::count(buffer, buffer + got, '\n'));
    }
    close(pipeFds[0]);
    if (spawnError != 0) throw std::runtime_error("cannot start find");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Taken after the wait, so find's exit is part of its time.
    const double seconds = SecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lines != kFiles) {
        throw std::runtime_error("find did not list every file");
    }
    return seconds;
}

int Main() {
    std::printf("Generating %zu files in %d folders...\n", kFiles,
                kTopFolders * (kFoldersPerTop + 1));
    // Removed when Main returns, and also when a run throws, as BenchMain catches the exception
    // and the stack unwinds.
    const FileTree tree;
    const std::unique_ptr<CScript> script = MakeLoopScript(tree.Root());
    SilentHost host;

    // Both read the folders once before timing, so both find them cached;
    // then they take turns, and the fastest run of each counts.
    TimeFindOnce(tree.Root());
    TimeTarnOnce(*script, host);
    double tarn = std::numeric_limits<double>::infinity();
    double find = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kRepetitions; ++i) {
        tarn = std::min(tarn, TimeTarnOnce(*script, host));
        find = std::min(find, TimeFindOnce(tree.Root()));
    }

    // Fastest against fastest: 0.12 s for Tarn and 0.10 s for find give 1.20, within the goal of
    // 1.5.
    const double ratio = tarn / find;
    std::printf("File Loop with subfolders over %zu files, pattern %s, child a Comment\n\n", kFiles,
                kPattern);
    std::printf("%-34s %8s %5s\n", "", "seconds", "runs");
    std::printf("%-34s %8.3f %5d\n", "Tarn File Loop", tarn, kRepetitions);
    std::printf("%-34s %8.3f %5d\n", "find DIR -type f -name PATTERN", find, kRepetitions);
    std::printf("the fastest run of each; find's start-up and output included\n\n");
    PrintGoalHeading();
    PrintGoal("Tarn's time as a multiple of find's", ratio, kGoal, true);
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_file_loop", tarn::bench::Main); }
