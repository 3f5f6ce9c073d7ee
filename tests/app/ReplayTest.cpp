// Replays: the file keeps every kind of key read exactly, refuses files it must not play,
// and a recorded run - the bot's stage 1, and a run of the program's own loop - plays back
// to the very same end at any picture rate, while a changed recording is caught as diverged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "ReplayTestSupport.h"
#include "StagePlay.h"
#include "app/Application.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "core/KeyCodes.h"
#include "core/UserPaths.h"
#include "core/Version.h"
#include "platform/HeadlessPlatform.h"

namespace {
// A file that cannot be opened yields an empty vector, because the iterators meet their end at
// once. Callers that compare two files therefore count on some other check that the files exist.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Opening the stream empties the file first, so one path can be used again for each damaged copy.
// The unnamed stream closes at the end of the statement, and the bytes are on disk before the next
// load.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}


// One read of each kind the file must keep: no keys, a few keys, a failed read and nearly every
// key. The end is made up, so the tests save, load and read this replay but do not run a game from
// it.
Replay SmallReplay() {
    Replay replay = EmptyReplay(77, 3);
    uint8_t state[256] = {};
    // AddFrame takes the table as it stands at the call, so the same array can be changed and
    // added again for the next read.
    replay.AddFrame(state);  // nothing held
    state[Key::Space] = 0x80;
    state[Key::Left] = 0x01;  // any non-zero value is a held key
    replay.AddFrame(state);
    replay.AddFailedRead();
    uint8_t all[256];
    std::fill(std::begin(all), std::end(all), 0x80);
    // Leaves 255 keys held and one up, which lets the reader check that a crowded table comes back
    // with its single gap in the right place.
    all[7] = 0;
    replay.AddFrame(all);  // too many keys for a list
    // Set after the last read is added, since it copies the running count. The failed read counts
    // too, which makes it 4.
    replay.end = EndState{replay.frames, 1234, 0x0123456789abcdefull};
    return replay;
}
}  // namespace

// Saves and loads the small replay, then reads it back through a ReplayKeyboard in the order the
// reads were added. The reads cannot be reordered, as each one moves the keyboard on to the next
// recorded entry.
TEST(Replay, FileKeepsEveryKeyReadAndTheEnd) {
    TempUserFolder folder;
    const Replay saved = SmallReplay();
    std::string error;
    ASSERT_TRUE(SaveReplay(folder.File("a.vxr"), saved, error)) << error;
    // A finished save must leave only the wanted name behind, with no partly written file beside
    // it.
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.vxr.part")));
    Replay loaded;
    ASSERT_TRUE(LoadReplay(folder.File("a.vxr"), loaded, error)) << error;
    EXPECT_EQ(loaded.version, GameVersion());
    EXPECT_EQ(loaded.seed, 77u);
    EXPECT_EQ(loaded.startStage, 3);
    EXPECT_FALSE(loaded.menus);
    EXPECT_EQ(loaded.frames, 4u);
    EXPECT_EQ(loaded.end, saved.end);

    ReplayKeyboard keyboard(loaded);
    uint8_t state[256];
    // Filled with a non-zero value so that the first read has to clear all 256 entries. With a
    // zeroed table, a read that wrote nothing would pass as well.
    std::fill(std::begin(state), std::end(state), 0x55);
    ASSERT_TRUE(keyboard.ReadState(state));
    EXPECT_EQ(std::count(std::begin(state), std::end(state), 0), 256);
    ASSERT_TRUE(keyboard.ReadState(state));
    // Only non-zero is asked for, as Left went in as 0x01 and Space as 0x80 and both just mean
    // held. The count below then shows that no third key came along: 256 - 2 = 254.
    EXPECT_TRUE(state[Key::Space] && state[Key::Left]);
    EXPECT_EQ(std::count(std::begin(state), std::end(state), 0), 254);
    // A mark the failed read must not touch; the game would otherwise see keys change on a read
    // that reported failure.
    state[9] = 0x42;
    EXPECT_FALSE(keyboard.ReadState(state));  // the failed read fails again, leaving the table alone
    EXPECT_EQ(state[9], 0x42);
    ASSERT_TRUE(keyboard.ReadState(state));
    EXPECT_EQ(state[7], 0);
    EXPECT_EQ(std::count(std::begin(state), std::end(state), 0), 1);
    EXPECT_TRUE(keyboard.Finished());
    // The failed read is one of the four. This has to be checked before the extra read below,
    // which goes past the recording.
    EXPECT_EQ(keyboard.Reads(), 4u);
    ASSERT_TRUE(keyboard.ReadState(state));  // past the end every key is up
    EXPECT_EQ(std::count(std::begin(state), std::end(state), 0), 256);
}

// Starts from one good file and spoils it in one way per case, so that each refusal has a single
// cause. The message is checked as well as the failure, because a foreign file and a damaged one
// are reported differently.
TEST(Replay, RefusesForeignVersionsAndDamagedFiles) {
    TempUserFolder folder;
    std::string error;
    Replay other = SmallReplay();
    other.version = "0.9-old";
    ASSERT_TRUE(SaveReplay(folder.File("old.vxr"), other, error));
    ASSERT_TRUE(SaveReplay(folder.File("good.vxr"), SmallReplay(), error));
    const std::vector<uint8_t> good = ReadBytes(folder.File("good.vxr"));

    // Works on a copy and flips one bit, keeping the length, so the refusal cannot come from the
    // file's size.
    auto flipped = [&](size_t at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    // The offsets follow the file's layout and must move with it. The seed is reached by skipping
    // 8 bytes, 1 more and the version's text, so a version of five characters puts it at index 14.
    // The keys, the end and the checksum are counted back from the end of the file. The file of
    // 'x' has the good file's size, which leaves its content as the only thing wrong with it.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a Vorpex Box replay"},
        {"another format", std::vector<uint8_t>(good.size(), 'x'), "not a Vorpex Box replay"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 14), "damaged"},
        {"cut in the keys", std::vector<uint8_t>(good.begin(), good.begin() + good.size() - 40), "damaged"},
        {"cut in the checksum", std::vector<uint8_t>(good.begin(), good.end() - 3), "damaged"},
        {"a key changed", flipped(good.size() - 30), "damaged"},
        {"the seed changed", flipped(8 + 1 + std::string(GameVersion()).size()), "damaged"},
        {"the end changed", flipped(good.size() - 12), "damaged"},
        {"a byte added", [&] { auto b = good; b.push_back(0); return b; }(), "damaged"},
    };
    for (const Case& c : cases) {
        WriteBytes(folder.File("bad.vxr"), c.bytes);
        Replay loaded;
        EXPECT_FALSE(LoadReplay(folder.File("bad.vxr"), loaded, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    Replay loaded;
    // This file was saved whole and differs only in its version, so the message must name that
    // version instead of calling the file damaged.
    EXPECT_FALSE(LoadReplay(folder.File("old.vxr"), loaded, error));
    EXPECT_NE(error.find("recorded by Vorpex Box 0.9-old"), std::string::npos) << error;
    EXPECT_FALSE(LoadReplay(folder.File("missing.vxr"), loaded, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // No writer: a plain open of the FIFO would wait for ever.
    ASSERT_EQ(mkfifo(folder.File("fifo.vxr").c_str(), 0644), 0);
    EXPECT_FALSE(LoadReplay(folder.File("fifo.vxr"), loaded, error));
    EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
}

// The bot's keys are recorded while PlayStage drives the game, and the saved file is then played
// through RunApplication. Frames, score and world hash must all agree, for pictures at both
// speeds.
TEST(Replay, TheBotsStageOneRunPlaysBackToTheSameEnd) {
    TempUserFolder folder;
    Replay recording;
    recording.version = GameVersion();
    recording.seed = 7;
    recording.menus = false;
    RunResult run;
    EndState recorded;
    {
        HeadlessPlatform devices;
        // The recorder sits between the game and the bot's keyboard. PlayStage presses keys on the
        // inner keyboard while the game reads through the recorder, which notes each read. The
        // platform must point at the recorder before the Game is built from it.
        RecordingKeyboard recorder(devices.keyboard, recording);
        Platform platform = devices.Devices();
        platform.keyboard = &recorder;
        Game game(platform);
        game.frontEnd.useUI = false;
        RunOptions options;
        options.seed = 7;
        run = PlayStage(game, devices.keyboard, options);
        // Taken inside the block, because the game and its world are gone after it.
        recorded = EndState{recording.frames, game.run.stats.score, WorldHash(game)};
    }
    ASSERT_EQ(run.outcome, RunResult::Won) << FormatRun(run);
    // A score above zero keeps the later comparison from being met by two games in which nothing
    // happened.
    ASSERT_GT(recorded.score, 0);
    EXPECT_EQ(recorded.worldHash, run.stateHash);
    // The end is filled in by hand before saving, since playback compares itself with what the
    // file holds.
    recording.end = recorded;
    std::string error;
    ASSERT_TRUE(SaveReplay(folder.File("bot.vxr"), recording, error)) << error;

    Replay loaded;
    ASSERT_TRUE(LoadReplay(folder.File("bot.vxr"), loaded, error)) << error;
    // Played back as recorded, and on a device so slow that most game frames catch up
    // without a picture of their own: what drawing does must not change the game.
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "100 ms pictures" : "a picture per game frame");
        HeadlessPlatform devices;
        devices.keyboard.Press(Key::Space);  // the real keys are not read during a replay
        SlowDevice slowDevice(devices.clock);
        Platform platform = devices.Devices();
        if (slow) platform.graphics = &slowDevice;
        Game game(platform);
        RunSetup setup;
        setup.replay = &loaded;
        EndState played;
        EXPECT_EQ(RunApplication(game, setup, &played), ExitNormal);
        EXPECT_EQ(played, recorded);
        EXPECT_EQ(played.frames, recording.frames);
        if (slow) {
            // Shows that the slow case really skipped pictures. With 33 ms to a game frame and 100
            // ms to a picture, about three frames share one: 900 frames would give some 300
            // pictures, under the limit of 450.
            EXPECT_LT(slowDevice.presentCount, static_cast<int>(recording.frames) / 2);
        }
    }
}

// Records 300 frames through the program's own loop, then plays them back unchanged and with
// altered keys. The altered recording keeps the old end, so its playback has to be reported as
// diverged.
TEST(Replay, TheProgramLoopRecordsItsRunAndCatchesADivergedPlayback) {
    TempUserFolder folder;
    EndState recorded;
    {
        HeadlessPlatform devices;
        // Each posted event lasts the loop one pass, here one game frame, so 300 of them before
        // Quit give the 300 frames expected below.
        for (int i = 0; i < 300; ++i) devices.window.Post(WindowEvent::Other);
        devices.window.Post(WindowEvent::Quit);
        TappingKeyboard tapper;  // through the intro prompt, then punching
        Platform platform = devices.Devices();
        platform.keyboard = &tapper;
        Game game(platform);
        game.frontEnd.useUI = false;
        RunSetup setup;
        setup.seed = 99;
        setup.keepReplayAs = {folder.File("last.vxr"), folder.File("copy.vxr")};
        EXPECT_EQ(RunApplication(game, setup, &recorded), ExitNormal);
        // Once the run is over the game must hold the caller's keyboard, whatever was put in front
        // of it for recording.
        EXPECT_EQ(game.platform.keyboard, &tapper);
    }
    EXPECT_EQ(recorded.frames, 300u);
    EXPECT_EQ(ReadBytes(folder.File("last.vxr")), ReadBytes(folder.File("copy.vxr")));
    Replay loaded;
    std::string error;
    ASSERT_TRUE(LoadReplay(folder.File("last.vxr"), loaded, error)) << error;
    EXPECT_EQ(loaded.seed, 99u);
    EXPECT_FALSE(loaded.menus);
    EXPECT_EQ(loaded.end, recorded);

    // The same recording with the player also walking right from frame 150 on.
    Replay walking = loaded;
    // Only the keys and their count are cleared; the seed, the settings and the recorded end stay
    // as copied. AddFrame and AddFailedRead then count up from zero again.
    walking.keys.clear();
    walking.frames = 0;
    ReplayCursor cursor(loaded);
    for (uint32_t frame = 0; frame < loaded.frames; ++frame) {
        uint8_t state[256];
        // A failed read is copied as a failed read and still uses up its frame. Dropping it would
        // move every later key one frame earlier and change more than the walking.
        if (!cursor.Next(state)) {
            walking.AddFailedRead();
            continue;
        }
        if (frame >= 150) state[Key::Right] = 0x80;
        walking.AddFrame(state);
    }
    // Recorded at 30 pictures a second, played back also at 144: pictures between game
    // frames change nothing in the game.
    struct Playback {
        const Replay* replay;
        int refreshRate;
    } playbacks[] = {{&loaded, 30}, {&walking, 30}, {&loaded, 144}};
    for (const Playback& p : playbacks) {
        SCOPED_TRACE(p.refreshRate);
        HeadlessPlatform devices;
        devices.window.refreshRate = p.refreshRate;
        Game game(devices.Devices());
        RunSetup setup;
        setup.replay = p.replay;
        EndState played;
        const int status = RunApplication(game, setup, &played);
        // Compares addresses, which works because walking is a separate object although it began
        // as a copy.
        const bool same = p.replay == &loaded;
        EXPECT_EQ(status, same ? ExitNormal : ExitReplayDiverged);
        EXPECT_EQ(played.frames, 300u);
        EXPECT_EQ(played == recorded, same);
        // Integer arithmetic: at 30 pictures a second 300 * 33 * 30 / 1000 = 297, so at least 287
        // are wanted; at 144 it is 1425, so at least 1415. The 10 allows for pictures lost at the
        // edges.
        EXPECT_GE(devices.graphics.presentCount, 300 * 33 * p.refreshRate / 1000 - 10);  // 9.9 s of pictures
    }
}

// Each file is saved whole with an odd version text, so the version alone causes the refusal. The
// text ends up in an error message, which is why its control codes and length matter.
TEST(Replay, AVersionFieldThatIsNoVersionIsDamageAndNeverReachesTheTerminalRaw) {
    TempUserFolder folder;
    // In the long case the dots belong to the 40 characters: "9.", 35 nines and "..." make 2 + 35
    // + 3. Finding 36 nines in a row would mean that the cut came too late.
    struct Case {
        const char* what;
        std::string version;
        std::string message;  // what the error must hold
        std::string absent;   // what it must not hold ("" for nothing)
    } cases[] = {
        {"escape codes", "\x1b[2J\x1b]0;owned\x07", "damaged replay (its version field is not a version)", "\x1b"},
        {"empty", "", "damaged replay (its version field is not a version)", ""},
        {"words", "not a version", "damaged replay (its version field is not a version)", ""},
        // Cut to 40 characters, the cut marked.
        {"long version", "9." + std::string(250, '9'), "recorded by Vorpex Box 9." + std::string(35, '9') + "...;",
         std::string(36, '9')},
        {"another version", "0.9-old", "recorded by Vorpex Box 0.9-old; this is version", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay replay = SmallReplay();
        replay.version = c.version;
        std::string error;
        ASSERT_TRUE(SaveReplay(folder.File("odd.vxr"), replay, error)) << error;
        Replay loaded;
        EXPECT_FALSE(LoadReplay(folder.File("odd.vxr"), loaded, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // An empty text is found at position 0 of any string, so the check must be skipped for
        // cases that forbid nothing.
        if (!c.absent.empty()) {
            EXPECT_EQ(error.find(c.absent), std::string::npos) << error;
        }
    }
}

TEST(Replay, ARecordingPlaceIsCheckedBeforeTheRun) {
    TempUserFolder folder;
    std::filesystem::create_directory(folder.File("locked"));
    // The owner may list and enter the folder but not create files in it.
    std::filesystem::permissions(folder.File("locked"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    const bool root = geteuid() == 0;  // root writes into any folder
    struct Case {
        std::string path;
        bool usable;
        const char* message;
    } cases[] = {
        {folder.File("run.vxr"), true, ""},
        {folder.File("no/such/folder/run.vxr"), false, "does not exist"},
        {folder.path, false, "it is a folder"},
        {folder.File("locked/run.vxr"), root, "is not writable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(CanWriteReplayAt(c.path, error), c.usable);
        // A usable path has no message to check.
        if (c.usable) continue;
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // the error begins with the path.
        EXPECT_EQ(error.rfind("cannot record to " + c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The run itself ends normally, yet its status must tell that the requested recording was not
// kept.
TEST(Replay, ARecordingLostAtTheEndFailsTheRunAndNamesTheFile) {
    TempUserFolder folder;
    std::filesystem::create_directory(folder.File("gone"));
    HeadlessPlatform devices;
    for (int i = 0; i < 30; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    Game game(devices.Devices());
    game.frontEnd.useUI = false;
    RunSetup setup;
    setup.seed = 5;
    setup.keepReplayAs = {folder.File("last.vxr")};
    setup.recordTo = folder.File("gone/run.vxr");
    // The folder disappears during the run, after the start-up check passed.
    std::filesystem::remove(folder.File("gone"));
    ::testing::internal::CaptureStderr();
    const int status = RunApplication(game, setup);
    // Fetched before the checks, so that stderr is back to normal when they report.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, ExitRecordingLost);
    EXPECT_NE(errors.find("vorpexbox: cannot write the replay " + setup.recordTo), std::string::npos) << errors;
    // The message must give the name the player asked for, not that of a temporary file.
    EXPECT_EQ(errors.find(".part"), std::string::npos) << errors;
    // Losing one recording must not cost the other: the last run's replay is still written.
    EXPECT_TRUE(std::filesystem::exists(folder.File("last.vxr")));
}
