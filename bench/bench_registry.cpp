// The registry commands over the SQLite store against the sqlite3 shell
// doing the same work on a copy of the same file: a Registry Loop with
// subkeys over 100,000 keys (its child a Comment), and 100,000 Set value /
// Get value pairs; a Registry Loop with subkeys run by tarn-cli over the
// 10,000 and 100,000 subkeys of one key against one SELECT of them; and flat
// walks of one key's subkeys.
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_main.h"
#include "commands/comment_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "model/tree_edit.h"
#include "platform/registry_store.h"
#include "platform/sqlite_registry.h"
#include "program_run.h"
#include "raw_file_io.h"
#include "runtime/script.h"
#include "runtime/script_io.h"
#include "runtime/variable_store.h"
#include "silent_host.h"

// Times the registry commands on a store in a temporary folder and the sqlite3 shell on a copy of
// that store's user database, then prints each pair of times with their ratio and a verdict. The
// Bench object owns the folder and the store; its keys have to be made before a loop or a pair
// over them is timed. Each shell measurement closes the store, copies its file and opens it again,
// then feeds the shell a script of SQL built from ids read in that copy. Time is processor time,
// and the fastest of the repetitions is kept. All keys stay in one store, so it grows as Main goes
// on.
extern char** environ;

namespace tarn::bench {

namespace {

constexpr int kTopKeys = 100;
constexpr int kKeysPerTop = 999;  // with the top ones, 100,000 keys
// Each top key counts along with its 999 subkeys: 100 * (999 + 1) = 100,000. The start key is not
// in the count, because the loop runs its child for the keys below it and not for itself.
constexpr size_t kKeys = size_t{kTopKeys} * (kKeysPerTop + 1);
constexpr int kPairs = 100'000;
constexpr int kRepetitions = 3;
constexpr double kGoal = 3.0;  // Tarn's time at most this many times the shell's
constexpr int32_t kUserRoot = 1;
constexpr const char* kStartKey = "Bench\\Walk";
constexpr const char* kValuesKey = "Bench\\Values";
// Flat keys: one key with this many subkeys each, walked without subkeys.
constexpr std::array<size_t, 3> kFlatSizes{10'000, 100'000, 1'000'000};
constexpr double kFlatGoal = 5.0;  // the walk at most this many times one SELECT
// Keys with this many subkeys each, walked with subkeys by tarn-cli.
constexpr std::array<size_t, 2> kListingSizes{10'000, 100'000};
// With 2.0 us per key at the smallest size, up to 3.0 us at the largest still passes. A quadratic
// walk would show a factor of 10 between sizes ten times apart, far beyond this limit.
constexpr double kLinearSlack = 1.5;  // the time per key of the largest within this of the smallest

// Joins the two parts of a timeval: 2 s and 500,000 us give 2.5.
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// The unique_ptr keeps the command until the insertion has succeeded, so a refused one is freed by
// the throw. After that release() leaves it to the tree, and the returned reference is good only
// while the tree holds the command.
template <typename Cmd>
Cmd& AddFirstChild(CBaseCmd& parent) {
    auto cmd = std::make_unique<Cmd>();
    if (!InsertFirstChild(parent, *cmd)) throw std::logic_error("cannot insert a command");
    return *cmd.release();
}

// Runs the shell on `database` with `script` as its input; the time from
// the start to the end of the process.
double TimeShell(const std::string& database, const std::string& script) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The shell reads its statements from the file itself, so this process spends no time feeding
    // a pipe.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, script.c_str(), O_RDONLY, 0);
    // The shell still has to fetch and format every row, but nobody has to read them.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"sqlite3", "-batch", "-bail", database};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the spawn
    // returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns its error number instead of setting
    // errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start sqlite3 (is it installed?)");
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would add up all the children
    // waited for so far. A signal that interrupts the wait only starts it again.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // User plus system time, so what the child spent waiting for the disk or for a processor is
    // left out.
    const double seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // With -bail the shell stops at the first failing statement and exits with an error, so a
    // broken script cannot pass as a fast run. The exit status means something only when the
    // process exited by itself, hence the order of the two tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sqlite3 failed");
    return seconds;
}

// The shell runs each statement as its own transaction, as the store does.
const char* const kShellSetup = "PRAGMA synchronous = NORMAL;\nPRAGMA foreign_keys = ON;\n";

// The ids of the keys a walk of Bench\Walk opens: the start key and every
// key below it, depth first.
const char* const kWalkedIds =
    "WITH RECURSIVE walk (id, path) AS ("
    " SELECT walk.id, '' FROM keys AS bench JOIN keys AS walk ON walk.parent = bench.id"
    " WHERE bench.parent = 2 AND bench.folded = CAST('BENCH' AS BLOB)"
    " AND walk.folded = CAST('WALK' AS BLOB)"
    " UNION ALL SELECT keys.id, walk.path || '\\' || keys.folded"
    " FROM keys JOIN walk ON keys.parent = walk.id)"
    " SELECT id FROM walk ORDER BY path";
// Names are matched in their folded, upper-case form. The CASTs are needed because SQLite never
// finds a TEXT value equal to a BLOB, and the folded names are BLOBs.
const char* const kValuesKeyId =
    "SELECT values_key.id FROM keys AS bench JOIN keys AS values_key"
    " ON values_key.parent = bench.id WHERE bench.parent = 2"
    " AND bench.folded = CAST('BENCH' AS BLOB) AND values_key.folded = CAST('VALUES' AS BLOB)";

// Collects the first column of each row. A database that does not open or a statement that does
// not compile gives an empty list and no exception, so a caller that needs one certain key checks
// for exactly one id.
std::vector<int64_t> Ids(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::vector<int64_t> ids;
    // Opened read-only, so looking up ids leaves the copy as the shell will get it.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(statement, 0));
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Both calls accept null, which covers a failed open or prepare.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ids;
}

// Two digits a byte, the high half first, for SQL literals of the form X'...': the letter V, 0x56,
// becomes 56.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and the
        // shift would give an index before the table.
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return hex;
}

// Whatever registry is installed must be the store in mStore or none: the commands reach the store
// through that global pointer, while this class owns it. Each place that destroys the store
// therefore uninstalls it first.
class Bench {
  public:
    Bench()
        : mLocations{mFolder.File("user.db"), mFolder.File("machine.db")},
          mStore(std::make_unique<platform::SqliteRegistry>(mLocations)) {
        platform::InstallRegistry(mStore.get());
        // tarn-cli's store is this one's.
        setenv("TARN_REGISTRY_DIR", mFolder.File("").c_str(), 1);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // store still exists.
    ~Bench() { platform::InstallRegistry(nullptr); }

    // Sends one batch of 100,001 changes: 100 top keys, 99,900 keys below them and the key for the
    // values. Each top key comes before its own subkeys in the list.
    void MakeKeys() {
        std::vector<platform::RegChange> changes;
        for (int top = 0; top < kTopKeys; ++top) {
            const std::string topKey = std::string(kStartKey) + "\\Top" + std::to_string(top);
            changes.push_back({platform::RegChange::Kind::CreateKey, kUserRoot, topKey, {}, {}});
            for (int key = 0; key < kKeysPerTop; ++key) {
                changes.push_back({platform::RegChange::Kind::CreateKey,
                                   kUserRoot,
                                   topKey + "\\Key" + std::to_string(key),
                                   {},
                                   {}});
            }
        }
        changes.push_back({platform::RegChange::Kind::CreateKey, kUserRoot, kValuesKey, {}, {}});
        size_t failed = 0;
        if (platform::Registry().ApplyChanges(changes, failed) != 0) {
            throw std::runtime_error("cannot make the keys");
        }
    }

    // A copy of the store's file for the shell, made while no connection
    // is open, so that it holds every commit.
    std::string CopyForShell(const std::string& name) {
        // The pointer is cleared before the store behind it is destroyed, and destroying the store
        // closes its connection. No RegKey may be held across this call, since the store that gave
        // it is gone afterwards.
        platform::InstallRegistry(nullptr);
        mStore.reset();
        const std::string copy = mFolder.File(name);
        // Overwriting lets one name, such as flat.db, serve for every size in turn.
        std::filesystem::copy_file(mLocations.userDatabase, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        // From here on the store and the copy are separate files, so what the shell writes does
        // not reach the store.
        mStore = std::make_unique<platform::SqliteRegistry>(mLocations);
        platform::InstallRegistry(mStore.get());
        return copy;
    }

    double TimeLoop() { return TimeRegistryLoop(kStartKey, 1, kKeys); }

    // One SELECT of the subkeys for each key the walk opens.
    double TimeShellLoop() {
        const std::string database = CopyForShell("walk.db");
        std::string script = kShellSetup;
        // The ids come from the very copy the shell will query. The walk covers the start key, 100
        // top keys and 99,900 leaves, so the script holds 100,001 SELECTs, and those for the
        // leaves return no rows.
        for (const int64_t id : Ids(database, kWalkedIds)) {
            script += "SELECT name FROM keys WHERE parent = " + std::to_string(id) +
                      " ORDER BY folded;\n";
        }
        WriteRawFile(mFolder.File("walk.sql"), script);
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            best = std::min(best, TimeShell(database, mFolder.File("walk.sql")));
        }
        return best;
    }

    // The two prefixes must differ, because 10,000 and 100,000 appear in both lists of sizes:
    // Bench\Flat10000 and Bench\K10000 are separate keys.
    static std::string FlatKey(size_t size) { return "Bench\\Flat" + std::to_string(size); }
    static std::string ListingKey(size_t size) { return "Bench\\K" + std::to_string(size); }

    // `key` (below Bench) with `size` subkeys.
    void MakeFlatKeys(const std::string& key, size_t size) {
        std::vector<platform::RegChange> changes;
        // Up to a million changes are gathered before the single call that applies them, so the
        // vector is sized once.
        changes.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            changes.push_back({platform::RegChange::Kind::CreateKey,
                               kUserRoot,
                               key + "\\Key" + std::to_string(i),
                               {},
                               {}});
        }
        size_t failed = 0;
        if (platform::Registry().ApplyChanges(changes, failed) != 0) {
            throw std::runtime_error("cannot make the flat keys");
        }
    }

    // A Registry Loop over the subkeys of one key, a Comment its child.
    double TimeFlatLoop(size_t size) { return TimeRegistryLoop(FlatKey(size), 0, size); }

    // The best of the runs of a Registry Loop over `key` whose child is a
    // Comment of each key; `keys` Comments must pass the wrapper.
    double TimeRegistryLoop(const std::string& key, int32_t subKeys, size_t keys) {
        // The script is built once and run again for each repetition, so building it is not in the
        // time.
        CScript script;
        script.Root().mShowOkAtEnd = 0;
        auto& loop = AddFirstChild<CRegLoopCmd>(script.Root());
        loop.mRoot = kUserRoot;
        loop.mKey = key;
        loop.mSubKeys = subKeys;
        loop.mVariable = "key";
        // The brackets refer to the variable the loop sets, so the child's text depends on the
        // current key.
        AddFirstChild<CCommentCmd>(loop).mComment = "[key]";
        SilentHost host;
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            // The host is shared by the runs, so its count must start at zero each time. For the
            // walk of 100,000 keys it has to end at 100,002.
            host.mChecks = 0;
            const double start = CpuSeconds();
            const RunStatus status = script.RunScript(host, false);
            best = std::min(best, CpuSeconds() - start);
            // The root, the loop and one Comment per key pass the wrapper.
            if (status != RUN_OK || host.mChecks != keys + 2) {
                throw std::runtime_error("the Registry Loop did not visit every key of " + key);
            }
        }
        return best;
    }

    // tarn-cli running a script file whose Registry Loop walks `key` with
    // subkeys, a Comment its child: the fastest of the runs, start-up included.
    double TimeCliLoop(const std::string& key) {
        // Builds the same loop as TimeRegistryLoop but saves it for another process, which finds
        // the store through the environment variable set in the constructor. The keys must be in
        // the store before this is called.
        CScript script;
        script.Root().mShowOkAtEnd = 0;
        auto& loop = AddFirstChild<CRegLoopCmd>(script.Root());
        loop.mRoot = kUserRoot;
        loop.mKey = key;
        loop.mSubKeys = 1;
        loop.mVariable = "key";
        AddFirstChild<CCommentCmd>(loop).mComment = "[key]";
        const std::string file = mFolder.File("walk.trn");
        if (const std::string error = SaveScriptFile(script, file); !error.empty()) {
            throw std::runtime_error(error);
        }
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            best = std::min(best, RunProgram({TARN_CLI, "run", "--non-interactive", file}).seconds);
        }
        return best;
    }

    // One SELECT of the subkeys of `key` (below Bench) in the walk's order.
    double TimeShellFlat(const std::string& key) {
        const std::string database = CopyForShell("flat.db");
        // Takes what follows the last backslash and turns it to upper case, as folded names are
        // stored: Bench\Flat10000 gives FLAT10000. This simple folding is enough because the names
        // made here are plain ASCII.
        std::string folded = key.substr(key.rfind('\\') + 1);
        // toupper is defined only for values of unsigned char and EOF, so a negative char must not
        // reach it.
        for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string idQuery =
            "SELECT flat.id FROM keys AS bench JOIN keys AS flat ON flat.parent = bench.id"
            " WHERE bench.parent = 2 AND bench.folded = CAST('BENCH' AS BLOB)"
            " AND flat.folded = CAST('" +
            folded + "' AS BLOB)";
        const std::vector<int64_t> flat = Ids(database, idQuery.c_str());
        // Exactly one id must come back; an empty list also stands for a copy that could not be
        // read.
        if (flat.size() != 1) throw std::runtime_error("the flat key is missing");
        WriteRawFile(mFolder.File("flat.sql"), std::string(kShellSetup) +
                                                   "SELECT name FROM keys WHERE parent = " +
                                                   std::to_string(flat[0]) + " ORDER BY folded;\n");
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            best = std::min(best, TimeShell(database, mFolder.File("flat.sql")));
        }
        return best;
    }

    // Runs the pairs through the commands' wrapper, as children would run.
    class PairsCmd : public CBaseCmd {
      public:
        PairsCmd() {
            Configure(mSet, CRegAccessCmd::ACTION_SET);
            Configure(mGet, CRegAccessCmd::ACTION_GET);
        }
        // The two commands are members and not children in the tree, so this method calls Run on
        // them itself. The first status other than RUN_OK ends the loop and becomes the status of
        // the whole command.
        RunStatus Execute(CScript& script) override {
            for (int i = 0; i < kPairs; ++i) {
                const std::string name = "Value" + std::to_string(i);
                // The value to store is given as [i], so it changes with this variable while the
                // text in mSet stays the same. The value names are set directly on both commands.
                script.Variables().SetValue("i", std::to_string(i));
                mSet.mValueName = name;
                mGet.mValueName = name;
                if (const RunStatus status = mSet.Run(script); status != RUN_OK) return status;
                if (const RunStatus status = mGet.Run(script); status != RUN_OK) return status;
            }
            return RUN_OK;
        }

      private:
        // Both commands get the same settings apart from the action, so they address the same key,
        // and Get puts its results into the variables that TimePairs checks.
        static void Configure(CRegAccessCmd& cmd, int32_t action) {
            cmd.mMode = 1;
            cmd.mAction = action;
            cmd.mRoot = kUserRoot;
            cmd.mItem = kValuesKey;
            cmd.mValue = "[i]";
            cmd.mValueVar = "value";
            cmd.mTypeVar = "type";
        }
        CRegAccessCmd mSet;
        CRegAccessCmd mGet;
    };

    double TimePairs() {
        CScript script;
        script.Root().mShowOkAtEnd = 0;
        AddFirstChild<PairsCmd>(script.Root());
        SilentHost host;
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            // Emptied before the clock starts, so every run inserts new values instead of
            // overwriting those of the run before, and the emptying itself is not timed.
            ResetValues();
            const double start = CpuSeconds();
            const RunStatus status = script.RunScript(host, false);
            best = std::min(best, CpuSeconds() - start);
            // After the last pair the variables must hold 99999 and String, which shows that Get
            // read back what Set had stored.
            if (status != RUN_OK ||
                script.Variables().GetValue("value") != std::to_string(kPairs - 1) ||
                script.Variables().GetValue("type") != "String") {
                throw std::runtime_error("the Set value / Get value pairs did not run");
            }
        }
        return best;
    }

    // Each pair is an upsert and a select, each its own transaction.
    double TimeShellPairs() {
        // TimePairs leaves 100,000 values behind, so the key is emptied before the copy is made.
        // Its id is read only afterwards, from the copy, because the key has been deleted and
        // created again.
        ResetValues();
        const std::string database = CopyForShell("pairs.db");
        const std::vector<int64_t> valuesKey = Ids(database, kValuesKeyId);
        if (valuesKey.size() != 1) throw std::runtime_error("the values' key is missing");
        std::string script = kShellSetup;
        const std::string key = std::to_string(valuesKey[0]);
        for (int i = 0; i < kPairs; ++i) {
            const std::string name = "Value" + std::to_string(i);
            // Folding only changes the letters to upper case here, so the folded name can be
            // written out directly.
            const std::string folded = "VALUE" + std::to_string(i);
            // The data is the number's digits with a closing zero byte: 7 becomes 3700, and 12
            // becomes 313200.
            const std::string data = Hex(std::to_string(i) + '\0');
            script += "INSERT INTO key_values (key, name, folded, type, data) VALUES (" + key +
                      ", X'" + Hex(name) + "', X'" + Hex(folded) + "', 1, X'" + data +
                      "') ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, "
                      "data = excluded.data;\n"
                      "SELECT type, data FROM key_values WHERE key = " +
                      key + " AND folded = X'" + Hex(folded) + "';\n";
        }
        WriteRawFile(mFolder.File("pairs.sql"), script);
        const std::string fresh = mFolder.File("pairs-fresh.db");
        // Keeps an untouched copy, since each run of the shell fills the database it works on.
        std::filesystem::copy_file(database, fresh,
                                   std::filesystem::copy_options::overwrite_existing);
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kRepetitions; ++i) {
            // Puts the empty values' key back before each run, as ResetValues does for Tarn.
            // Otherwise the second run would find every row there and take the UPDATE branch of
            // the upsert.
            std::filesystem::copy_file(fresh, database,
                                       std::filesystem::copy_options::overwrite_existing);
            best = std::min(best, TimeShell(database, mFolder.File("pairs.sql")));
        }
        return best;
    }

  private:
    // The values' key without values, for a run that makes them all anew.
    void ResetValues() {
        platform::RegistryStore& store = platform::Registry();
        const platform::RegKey root = platform::PredefinedKey(kUserRoot);
        platform::RegKey key{};
        // The key is created only if the deletion succeeded. MakeKeys has to have made it before
        // the first call.
        if (store.DeleteKey(root, kValuesKey) != 0 || store.CreateKey(root, kValuesKey, key) != 0) {
            throw std::runtime_error("cannot empty the values' key");
        }
        // The handle is given back at once, so none is open when CopyForShell later replaces the
        // store.
        store.CloseKey(key);
    }

    // The order of these members matters: the locations are built from the folder and the store
    // from the locations. Destruction goes the other way, so the store is closed before the folder
    // object is destroyed.
    TempFolder mFolder;
    platform::RegistryLocations mLocations;
    std::unique_ptr<platform::SqliteRegistry> mStore;
};

// Prints both times and their ratio and returns whether the goal was met; a ratio equal to the
// goal passes. For 100,000 keys, 0.6 s against 0.25 s prints 6.00 us and 2.50 us per key and a
// ratio of 2.40, which passes a goal of 3.0.
bool Report(const char* what, const char* unit, size_t count, double tarn, double shell,
            double goal = kGoal) {
    const double ratio = tarn / shell;
    const bool pass = ratio <= goal;
    std::printf("%s\n", what);
    std::printf("  Tarn     %8.3f s  %7.2f us per %s\n", tarn, tarn * 1e6 / count, unit);
    std::printf("  sqlite3  %8.3f s  %7.2f us per %s\n", shell, shell * 1e6 / count, unit);
    std::printf("  Tarn / sqlite3 = %.2f (goal: at most %.1f)  %s\n\n", ratio, goal,
                pass ? "PASS" : "FAIL");
    return pass;
}

}  // namespace

int Main() {
    Bench bench;
    bench.MakeKeys();
    const double loop = bench.TimeLoop();
    const double shellLoop = bench.TimeShellLoop();
    const double pairs = bench.TimePairs();
    const double shellPairs = bench.TimeShellPairs();
    std::printf(
        "Processor seconds (user and system) of the fastest of %d runs each; the shell's\n"
        "start-up is included.\n\n",
        kRepetitions);
    const bool loopPass = Report("Registry Loop with subkeys over 100,000 keys, a Comment child",
                                 "key", kKeys, loop, shellLoop);
    const bool pairsPass =
        Report("Set value / Get value, 100,000 pairs", "pair", kPairs, pairs, shellPairs);
    bool listingPass = true;
    std::vector<double> listingPerKey;
    for (const size_t size : kListingSizes) {
        const std::string key = Bench::ListingKey(size);
        bench.MakeFlatKeys(key, size);
        const double walk = bench.TimeCliLoop(key);
        const double shellListing = bench.TimeShellFlat(key);
        listingPerKey.push_back(walk / static_cast<double>(size));
        const std::string what = "tarn-cli: Registry Loop with subkeys over the " +
                                 std::to_string(size) +
                                 " subkeys of one key, a Comment child; the shell: one SELECT";
        const bool pass = Report(what.c_str(), "key", size, walk, shellListing, kFlatGoal);
        // Only the smallest size counts towards the overall verdict here. For a larger one the
        // first operand is true whatever Report returned, so its FAIL is printed but changes
        // nothing; larger sizes are held by the growth limit below.
        listingPass = (size != kListingSizes.front() || pass) && listingPass;
    }
    // Dividing times per key takes the number of keys out: 4.0 us at 10,000 keys and 5.0 us at
    // 100,000 give 1.25, within the limit of 1.5.
    const double listingGrowth = listingPerKey.back() / listingPerKey.front();
    const bool listingLinear = listingGrowth <= kLinearSlack;
    std::printf(
        "tarn-cli's time per key at %zu keys / at %zu keys = %.2f (goal: at most %.1f)  %s\n\n",
        kListingSizes.back(), kListingSizes.front(), listingGrowth, kLinearSlack,
        listingLinear ? "PASS" : "FAIL");
    bool flatPass = true;
    std::vector<double> perKey;
    for (const size_t size : kFlatSizes) {
        // Each size adds a new key beside the earlier ones, so the store and the shell's copy of
        // it also hold all the keys made before.
        bench.MakeFlatKeys(Bench::FlatKey(size), size);
        const double flat = bench.TimeFlatLoop(size);
        const double shellFlat = bench.TimeShellFlat(Bench::FlatKey(size));
        perKey.push_back(flat / static_cast<double>(size));
        const std::string what = "Registry Loop over the " + std::to_string(size) +
                                 " subkeys of one key, a Comment child; the shell: one SELECT";
        // Report stands to the left of && so that it runs for each size; the other way round, the
        // first miss would keep the later figures from being printed. Here every size counts
        // towards the verdict.
        flatPass = Report(what.c_str(), "key", size, flat, shellFlat, kFlatGoal) && flatPass;
    }
    // The sizes lie a hundredfold apart, so a quadratic walk would show about 100 here and a
    // linear one about 1.
    const double growth = perKey.back() / perKey.front();
    const bool linear = growth <= kLinearSlack;
    std::printf("Time per key at %zu keys / at %zu keys = %.2f (goal: at most %.1f)  %s\n\n",
                kFlatSizes.back(), kFlatSizes.front(), growth, kLinearSlack,
                linear ? "PASS" : "FAIL");
    std::printf("Overall: %s\n",
                loopPass && pairsPass && listingPass && listingLinear && flatPass && linear
                    ? "PASS"
                    : "FAIL");
    return 0;
}

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_registry", tarn::bench::Main); }
