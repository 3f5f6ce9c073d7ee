// "scores.hs" when things go wrong: a save killed at any moment leaves the old table or the
// new one (never none, and its leftovers go at the next start), a failed save says why and
// loses nothing, another copy of the game starting never takes a save's temporary file, a
// damaged file is kept aside instead of being overwritten, and neither reading nor writing
// the file moves the game's random generator.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include "common/Random.h"
#include "core/AtomicFile.h"
#include "frontend/HighScores.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
uint32_t FixedClock() { return 1700000000u; }

HighScoreTable TableNamed(const std::string& prefix) {
    HighScoreTable table;
    for (int i = 0; i < kHighScoreEntries; ++i)
        table.entries[i] = {1000000 - 1000 * i, prefix + std::to_string(i), true};
    return table;
}

// The prefix every entry of the file carries, or "" when the file is not one whole table.
std::string WholeTablePrefix(const std::string& path) {
    HighScoreTable read;
    read.Load(path);
    const std::string prefix = read.entries[0].name.substr(0, read.entries[0].name.size() - 1);
    for (int i = 0; i < kHighScoreEntries; ++i)
        if (!read.entries[i].playerEntry || read.entries[i].name != prefix + std::to_string(i)) return "";
    return prefix;
}

// Runs work (which never returns) in a child process and kills it at a random moment,
// attempts times; check looks at what the kill left behind after each one.
// Runs work in a child process and returns once the work has signalled (see Signal) that it
// is under way; -1 when the child could not be started.
template <typename Work>
pid_t StartChild(Work work) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        work(ready[1]);
        _exit(1);
    }
    close(ready[1]);
    char byte = 0;
    if (child < 0 || read(ready[0], &byte, 1) != 1) return -1;
    close(ready[0]);
    return child;
}

template <typename Work, typename Check>
void KillRepeatedly(int attempts, Work work, Check check) {
    std::mt19937 pick(1234);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const pid_t child = StartChild(work);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10000)(pick)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        check(attempt);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Saves of a killed process leave their temporary files behind: there must be such kills,
// or a test never hit a save in progress. The next start removes them all.
void ExpectLeftoversThatTheNextStartRemoves(const std::string& path) {
    const auto leftovers = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            count += entry.path().filename().string().rfind(path + ".tmp-", 0) == 0;
        return count;
    };
    EXPECT_GT(leftovers(), 0);
    RemoveLeftoverTemporaries(path);
    EXPECT_EQ(leftovers(), 0);
}

void Signal(int ready) {
    if (write(ready, "!", 1) != 1) _exit(1);
}
}  // namespace

TEST(HighScoreFile, AKilledSaveLeavesTheOldOrTheNewTable) {
    ScopedWorkingDirectory dir;
    HighScoreTable old = TableNamed("Old");
    ASSERT_TRUE(old.Save());
    KillRepeatedly(
        200,
        [](int ready) {
            // Saves the two tables in turn until killed.
            HighScoreTable tables[2] = {TableNamed("Old"), TableNamed("New")};
            tables[0].Save();
            Signal(ready);
            for (int i = 1;; i ^= 1) tables[i].Save();
        },
        [&](int attempt) {
            const std::string found = WholeTablePrefix("scores.hs");
            ASSERT_TRUE(found == "Old" || found == "New")
                << "after kill " << attempt << ": \"" << dir.Read("scores.hs") << "\"";
        });
    ExpectLeftoversThatTheNextStartRemoves("scores.hs");
}

TEST(HighScoreFile, AKilledSaveOfADamagedTableNeverLeavesItAbsent) {
    ScopedWorkingDirectory dir;
    // A table of ten entries whose fourth line is not one we wrote.
    ASSERT_TRUE(TableNamed("Old").Save());
    std::string damaged = dir.Read("scores.hs");
    const size_t third = damaged.find('\n', damaged.find('\n', damaged.find('\n') + 1) + 1);
    damaged.replace(third + 1, damaged.find('\n', third + 1) - third - 1, "hand-edited");
    KillRepeatedly(
        200,
        [&](int ready) {
            // Puts the damaged table back and saves over it, round after round, until killed:
            // every save is one that first keeps the damaged table aside.
            ReplaceFileAtomically("scores.hs", damaged);
            Signal(ready);
            for (;;) {
                HighScoreTable table;
                table.Load();
                table.Save();
                ReplaceFileAtomically("scores.hs", damaged);
            }
        },
        [&](int attempt) {
            ASSERT_TRUE(std::filesystem::exists("scores.hs")) << "no table after kill " << attempt;
            HighScoreTable read;
            read.Load();
            int kept = 0;
            for (int i = 0; i < kHighScoreEntries; ++i) kept += read.Find("Old" + std::to_string(i)) >= 0;
            ASSERT_GE(kept, kHighScoreEntries - 1) << "after kill " << attempt << ": \"" << dir.Read("scores.hs") << "\"";
        });
    ExpectLeftoversThatTheNextStartRemoves("scores.hs");
}

TEST(HighScoreFile, ADamagedFileIsKeptAsideOnceInsteadOfOverwritten) {
    ScopedWorkingDirectory dir;
    const std::string damaged = "not a line we wrote\n";
    dir.Write("scores.hs", damaged);
    HighScoreTable table;
    table.Load();
    ASSERT_TRUE(table.TryInsert(9000000, "Fresh", true));
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(dir.Read("scores.hs.bad"), damaged);
    HighScoreTable read;
    read.Load();
    EXPECT_EQ(read.Find("Fresh"), 0);

    // The next save replaces the good file and leaves the kept one alone.
    ASSERT_TRUE(table.TryInsert(9500000, "Later", true));
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(dir.Read("scores.hs.bad"), damaged);
    read.Load();
    EXPECT_EQ(read.Find("Later"), 0);
}

TEST(HighScoreFile, ReadingAndWritingLeaveTheGameGeneratorAlone) {
    // A recorded run replays from its seed only if nothing else draws from its generator.
    ScopedWorkingDirectory dir;
    SeedRandom(5);
    const uint32_t before = RandomState();
    HighScoreTable table;
    table.Load("scores.hs", FixedClock);  // no file: fillers and defaults
    ASSERT_TRUE(table.Save("scores.hs", FixedClock));
    table.Load("scores.hs", FixedClock);
    dir.Write("scores.hs", "damaged\n");
    table.Load("scores.hs", FixedClock);
    EXPECT_EQ(RandomState(), before);
}

TEST(HighScoreFile, AWhollyDamagedTableLoadsAsVariedFillers) {
    ScopedWorkingDirectory dir;
    std::string text;
    for (int i = 0; i < kHighScoreEntries; ++i) text += "junk line " + std::to_string(i) + "\n";
    dir.Write("scores.hs", text);
    HighScoreTable table;
    table.Load("scores.hs", FixedClock);
    std::set<std::pair<std::string, int>> distinct;
    for (const HighScoreEntry& entry : table.entries) {
        EXPECT_FALSE(entry.playerEntry);
        distinct.insert({entry.name, entry.score});
    }
    EXPECT_GT(distinct.size(), 5u);
}

TEST(HighScoreFile, AFailedSaveSaysWhyAndKeepsTheOldFileAndTheTableInMemory) {
    // A file-size limit fails the writes as a full disk does.
    ScopedWorkingDirectory dir;
    ASSERT_TRUE(TableNamed("Old").Save());
    const std::string old = dir.Read("scores.hs");
    HighScoreTable table = TableNamed("New");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{64, before.rlim_max};
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = table.Save();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(table.SaveCause(), std::strerror(EFBIG));
    EXPECT_EQ(table.SaveError().rfind("cannot write scores.hs.tmp-", 0), 0u) << table.SaveError();
    EXPECT_EQ(dir.Read("scores.hs"), old);
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    // The table waits in memory for a save that can succeed.
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(table.SaveError(), "");
    EXPECT_EQ(WholeTablePrefix("scores.hs"), "New");
}

TEST(HighScoreFile, AnotherCopyStartingDuringASaveLeavesItsTemporaryAlone) {
    // One copy of the game saves over and over while another clears leftovers as it starts:
    // a save that lost its temporary file would fail its rename.
    ScopedWorkingDirectory dir;
    constexpr int kSaves = 300;
    const pid_t saver = StartChild([](int ready) {
        HighScoreTable table = TableNamed("Saved");
        Signal(ready);
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) failed += !table.Save();
        _exit(std::min(failed, 255));
    });
    ASSERT_GT(saver, 0);
    int status = 0;
    while (waitpid(saver, &status, WNOHANG) == 0) RemoveLeftoverTemporaries("scores.hs");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed";
    EXPECT_EQ(WholeTablePrefix("scores.hs"), "Saved");
}
