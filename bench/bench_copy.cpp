// A folder copy as tarn-cli runs it (a File Action copying a folder) against
// cp -a of the same tree, which keeps the same modes, owners and times.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_main.h"
#include "commands/file_action_cmd.h"
#include "model/tree_edit.h"
#include "program_run.h"
#include "raw_file_io.h"
#include "runtime/script.h"
#include "runtime/script_io.h"

namespace tarn::bench {

namespace {

namespace fs = std::filesystem;

constexpr size_t kFolders = 100;
constexpr size_t kFilesPerFolder = 100;
constexpr size_t kFileBytes = 8 * 1024;
constexpr int kRepetitions = 5;
constexpr double kGoal = 1.1;  // Tarn's time at most this many times cp -a's

void MakeTree(const std::string& top) {
    const std::string bytes(kFileBytes, 'x');
    for (size_t folder = 0; folder < kFolders; ++folder) {
        const std::string path = top + "/folder" + std::to_string(folder);
        fs::create_directories(path);
        for (size_t file = 0; file < kFilesPerFolder; ++file) {
            WriteRawFile(path + "/file" + std::to_string(file) + ".dat", bytes);
        }
    }
}

size_t CountFiles(const std::string& top) {
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) ++files;
    }
    return files;
}

// A script whose only command copies the folder `from` to `to`.
void SaveCopyScript(const std::string& file, const std::string& from, const std::string& to) {
    CScript script;
    script.Root().mShowOkAtEnd = 0;
    auto copy = std::make_unique<CFileActionCmd>();
    copy->mMode = 1;
    copy->mAction = CFileActionCmd::ACTION_COPY;
    copy->mSource = from;
    copy->mDest = to;
    if (!InsertFirstChild(script.Root(), *copy)) throw std::logic_error("cannot insert the copy");
    copy.release();
    if (const std::string error = SaveScriptFile(script, file); !error.empty()) {
        throw std::runtime_error(error);
    }
}

struct Peer {
    const char* name;
    std::vector<std::string> args;
    double best = std::numeric_limits<double>::infinity();
};

int Main() {
    const TempFolder folder;
    const std::string source = folder.File("source");
    const std::string target = folder.File("target");
    const std::string script = folder.File("copy.trn");
    MakeTree(source);
    SaveCopyScript(script, source, target);
    // Tarn first; the copies take turns, each into a target that is not there.
    std::vector<Peer> peers{{"tarn-cli run", {TARN_CLI, "run", "--non-interactive", script}},
                            {"cp -a", {"cp", "-a", source, target}},
                            {"cp -r", {"cp", "-r", source, target}}};
    CountFiles(source);  // the tree in the cache for every run
    for (int i = 0; i < kRepetitions; ++i) {
        for (Peer& peer : peers) {
            const ProgramRun run = RunProgram(peer.args);
            if (CountFiles(target) != kFolders * kFilesPerFolder) {
                throw std::runtime_error(std::string(peer.name) + " did not copy every file");
            }
            fs::remove_all(target);
            peer.best = std::min(peer.best, run.seconds);
        }
    }

    std::printf("A copy of %zu files of %zu bytes in %zu folders\n\n", kFolders * kFilesPerFolder,
                kFileBytes, kFolders);
    std::printf("%-14s %10s %14s\n", "", "seconds", "/ tarn-cli's");
    for (const Peer& peer : peers) {
        std::printf("%-14s %10.3f %13.2fx\n", peer.name, peer.best, peer.best / peers[0].best);
    }
    std::printf(
        "processor seconds (user and system) of the fastest of %d runs each, start-up\n"
        "included; the source tree in the page cache\n\n",
        kRepetitions);
    PrintGoalHeading();
    PrintGoal("tarn-cli's copy as a multiple of cp -a's time", peers[0].best / peers[1].best, kGoal,
              true);
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_copy", tarn::bench::Main); }
