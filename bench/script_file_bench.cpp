// Loads and saves large scripts and compares the times with moving the
// same bytes; then measures the heap a loaded chain of Comments takes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/command_factory.h"
#include "goal_table.h"
#include "model/command_pool.h"
#include "model/file_format.h"
#include "model/script_file.h"
#include "platform/file_pieces.h"
#include "raw_file_io.h"
#include "runtime/script_io.h"
#include "sample_scripts.h"

namespace tarn::bench {

namespace {

constexpr size_t kChainLength = 1'000'000;
// Taken from the format's own limit, so the nested subject follows it if the limit changes.
constexpr size_t kNestingDepth = format::kMaxNestingDepth;
constexpr int kRepetitions = 5;
// The time goals are multiples of the raw time for the same bytes: if a raw read takes 20 ms, the
// load goal is 200 ms. The memory goal is in heap bytes for one command.
constexpr double kLoadGoal = 10.0;
constexpr double kSaveGoal = 5.0;
constexpr double kBytesPerCommandGoal = 160.0;

// A well-formed version 5 file shows no message; any message means the
// benchmark is measuring the wrong thing.
class NoMessages : public MessageSink {
  public:
    void ShowMessage(std::string_view text, MessageIcon) override {
        throw std::runtime_error("unexpected message while loading: " + std::string(text));
    }
};

// One script in three forms that must agree: the tree, the file at path and the bytes in memory.
// The benchmarks write only to outPath, so random interleaving cannot change the input of a later
// run.
struct Subject {
    std::string name;
    std::string description;
    std::unique_ptr<CRootCmd> root;
    std::string path;     // the saved script
    std::string outPath;  // where the write benchmarks write
    std::string bytes;    // the saved script's bytes
};

Subject MakeSubject(const TempFolder& folder, std::string name, std::string description,
                    std::unique_ptr<CRootCmd> root) {
    Subject subject{std::move(name), std::move(description), std::move(root), {}, {}, {}};
    // Both paths are built from subject.name because the parameter `name` has already been moved
    // from.
    subject.path = folder.File(subject.name + ".trn");
    subject.outPath = folder.File(subject.name + "-out.trn");
    subject.bytes = StoreScriptImage(*subject.root);
    WriteRawFile(subject.path, subject.bytes);
    return subject;
}

// As the programs load a script file: a window at a time as it is read.
LoadResult LoadFile(const std::string& path) {
    platform::FilePieces file(path);
    if (!file.IsOpen()) throw std::runtime_error("cannot open " + path);
    NoMessages sink;
    LoadResult loaded = LoadScriptPieces(file, {}, CreateCommand, sink);
    if (loaded.root == nullptr) throw std::runtime_error("load failed: " + loaded.error);
    return loaded;
}

// The file must load to the tree it was saved from and save to its own bytes.
void CheckRoundTrip(const Subject& subject) {
    // The shape check catches lost or wrongly nested commands; the byte comparison then catches a
    // tree of the right shape whose contents differ.
    const LoadResult loaded = LoadFile(subject.path);
    if (!(ShapeOf(*loaded.root) == ShapeOf(*subject.root))) {
        throw std::runtime_error(subject.name + ": the loaded tree has another shape");
    }
    if (StoreScriptImage(*loaded.root) != subject.bytes) {
        throw std::runtime_error(subject.name + ": saving the loaded tree gives other bytes");
    }
}

void Register(const std::string& name, const Subject& subject,
              void (*body)(benchmark::State&, const Subject&)) {
    // The benchmark keeps only a reference, since a Subject owns its tree through a unique_ptr and
    // cannot be copied. The subject must therefore stay at the same address until the benchmarks
    // have run. Real time is used so that waiting for the disk counts too.
    benchmark::RegisterBenchmark((name + "/" + subject.name).c_str(), body, std::cref(subject))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(kRepetitions)
        ->ComputeStatistics(kStatistic, Minimum)
        ->ReportAggregatesOnly();
}

// Call it after the timing loop, when iterations() is the final count: 3 iterations over 2,000,000
// bytes give 6,000,000.
void CountBytes(benchmark::State& state, const Subject& subject) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(subject.bytes.size()));
}

void RawRead(benchmark::State& state, const Subject& subject) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRawFile(subject.path));
    CountBytes(state, subject);
}

void Load(benchmark::State& state, const Subject& subject) {
    for (auto _ : state) {
        LoadResult loaded = LoadFile(subject.path);
        // Destroying the tree is kept off the clock, as the raw read has no such work to set
        // against it.
        state.PauseTiming();
        loaded.root.reset();
        state.ResumeTiming();
    }
    CountBytes(state, subject);
}

void RawWrite(benchmark::State& state, const Subject& subject) {
    for (auto _ : state) WriteRawFile(subject.outPath, subject.bytes);
    CountBytes(state, subject);
}

void Save(benchmark::State& state, const Subject& subject) {
    // Encodes the tree afresh in each iteration and writes with the same function as RawWrite, so
    // the two differ by the cost of StoreScriptImage.
    for (auto _ : state) WriteRawFile(subject.outPath, StoreScriptImage(*subject.root));
    CountBytes(state, subject);
}

// 1000000 as "1,000,000".
std::string Grouped(size_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits remains: for 1000000 at i =
        // 1 (six left) and i = 4 (three left). The i > 0 test keeps 100000 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The command pool's huge slabs included, which it maps apart from malloc.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + command_pool::MappedBytes();
}

double BytesPerCommand(const Subject& subject, size_t commands) {
    std::string bytes = ReadRawFile(subject.path);
    NoMessages sink;
    // The file's bytes are already in memory here and stay there until the return, so they cancel
    // out. The second reading is taken while the loaded tree is still alive. A growth of
    // 150,000,000 bytes over 1,000,000 commands gives 150.
    const size_t before = HeapInUse();
    const LoadResult loaded = LoadScriptImage(bytes, CreateCommand, sink);
    const size_t after = HeapInUse();
    if (loaded.root == nullptr) throw std::runtime_error("load failed: " + loaded.error);
    return static_cast<double>(after - before) / static_cast<double>(commands);
}

int Main(int argc, char** argv) {
    // Repetitions of all the benchmarks take turns in random order, so that
    // a busy moment of the machine does not fall on one side of a ratio
    // only. A flag given on the command line comes later and wins.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    // Counted before the terminating null is added, as argc does not include argv's null either.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Initialize has removed the flags it knows, so anything left is a mistake, reported before
    // the large scripts are built.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 64;

    const TempFolder folder;
    std::vector<Subject> subjects;
    subjects.push_back(MakeSubject(folder, "chain",
                                   Grouped(kChainLength) + " Comments in one chain",
                                   MakeCommentChain(kChainLength)));
    subjects.push_back(MakeSubject(folder, "deep", Grouped(kNestingDepth) + " commands nested",
                                   MakeNestedScript(kNestingDepth)));
    // Before any tree is destroyed: the command pool then has no freed
    // blocks to reuse, and the heap grows by all the loaded chain takes.
    const double bytesPerCommand = BytesPerCommand(subjects.front(), kChainLength);
    for (const Subject& subject : subjects) CheckRoundTrip(subject);

    // Registration starts only once the vector is complete: another push_back could move the
    // subjects and leave the registered references dangling.
    for (const Subject& subject : subjects) {
        Register("raw_read", subject, RawRead);
        Register("load", subject, Load);
        Register("raw_write", subject, RawWrite);
        Register("save", subject, Save);
    }
    // Colour is used only on a terminal, which keeps escape codes out of redirected output.
    MinimumCollector collector(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::vector<RatioRow> rows;
    for (const Subject& subject : subjects) {
        // The name must be put together just as Register does it, for example "load/chain", or the
        // result is not found.
        const auto time = [&](const std::string& name) {
            return collector.Milliseconds(name + "/" + subject.name);
        };
        rows.push_back({"load", subject.description, subject.bytes.size(), time("raw_read"),
                        time("load"), kLoadGoal});
        rows.push_back({"save", subject.description, subject.bytes.size(), time("raw_write"),
                        time("save"), kSaveGoal});
    }
    std::printf("\nscript file load and save: minimum of %d repetitions, as a multiple of raw\n",
                kRepetitions);
    PrintRatioTable(rows);
    PrintMemoryLine(subjects.front().description, bytesPerCommand, kBytesPerCommandGoal);
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main(int argc, char** argv) {
    try {
        return tarn::bench::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_script_file: %s\n", e.what());
        return 1;
    }
}
