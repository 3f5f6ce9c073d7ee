// Replays inside the game: the list built from a folder of files (damaged and foreign ones
// listed as unplayable), the start of a recording that makes it play back the same way after
// the player changed keys or scores, a replay watched in the game's window ending as recorded,
// and the kept high-score replays removed with their entries.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "ReplayTestSupport.h"
#include "app/Application.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayCatalogue.h"
#include "core/KeyCodes.h"
#include "core/ReplayShelf.h"
#include "core/UserPaths.h"
#include "core/Version.h"
#include "platform/HeadlessPlatform.h"

namespace {
namespace fs = std::filesystem;

Replay ShortReplay(int32_t runScore) {
    Replay replay = EmptyReplay(5, 2);
    uint8_t state[256] = {};
    for (int i = 0; i < 95; ++i) replay.AddFrame(state);
    replay.end = EndState{replay.frames, 0, 1};
    replay.hasStart = true;
    replay.runScore = runScore;
    return replay;
}

void Save(const std::string& path, const Replay& replay, fs::file_time_type::duration age) {
    std::string error;
    ASSERT_TRUE(SaveReplay(path, replay, error)) << error;
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}


// Plays 300 frames of stage 1 through the program loop and keeps them as last.vxr.
void RecordLastRun(const TempUserFolder& folder) {
    HeadlessPlatform devices;
    for (int i = 0; i < 300; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    TappingKeyboard tapper;
    Platform platform = devices.Devices();
    platform.keyboard = &tapper;
    Game game(platform);
    game.frontEnd.useUI = false;
    RunSetup setup;
    setup.seed = 31;
    setup.keepReplayAs = {folder.File("last.vxr")};
    ASSERT_EQ(RunApplication(game, setup), ExitNormal);
}
}  // namespace

TEST(ReplayList, ListsEveryKeptReplayNewestFirstAndTheOnesItCannotPlayWithTheReason) {
    TempUserFolder folder;
    using std::chrono::hours;
    Save(LastRunReplayPath(), ShortReplay(1200), hours(1));
    Save(folder.File("last.vxr"), ShortReplay(1), {});  // the whole program's recording: not a run
    fs::create_directories(ReplayFolder());
    Save(HighScoreReplayPath(50000, 1), ShortReplay(50000), hours(3));
    Replay foreign = ShortReplay(9);
    foreign.version = "0.1-old";
    Save(HighScoreReplayPath(40000, 2), foreign, hours(2));
    Save(HighScoreReplayPath(30000, 3), ShortReplay(30000), hours(4));
    {
        std::fstream damaged(HighScoreReplayPath(30000, 3), std::ios::in | std::ios::out | std::ios::binary);
        damaged.seekp(40);
        damaged.put('\x7f');
    }
    fs::last_write_time(HighScoreReplayPath(30000, 3), fs::file_time_type::clock::now() - hours(4));
    std::ofstream(ReplayFolder() + "/notes.txt") << "not a replay";

    ReplaysScreen screen;
    screen.Open(CatalogueReplays());
    ASSERT_EQ(screen.listings.size(), 4u);
    const struct {
        const char* kind;
        bool playable;
        int32_t score;
        const char* problem;
    } expected[] = {
        {"Last run", true, 1200, ""},
        {"High score", false, 0, "recorded by Vorpex Box 0.1-old"},
        {"High score", true, 50000, ""},
        {"High score", false, 0, "damaged"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ReplayListing& listing = screen.listings[i];
        EXPECT_EQ(listing.kind, expected[i].kind);
        EXPECT_EQ(listing.playable, expected[i].playable);
        EXPECT_NE(listing.problem.find(expected[i].problem), std::string::npos) << listing.problem;
        EXPECT_FALSE(listing.date.empty());
        if (listing.playable) {
            EXPECT_EQ(listing.score, expected[i].score);
            EXPECT_EQ(listing.startStage, 2);
            EXPECT_EQ(MinutesSeconds(listing.frames), "0:03");
        }
    }
    EXPECT_EQ(MinutesSeconds(30 * 725), "12:05");
}

TEST(ReplayList, TheScreenRefusesAnUnplayableReplayWithItsReasonAndHandsAPlayableOneOnToWatchOrSaveAsVideo) {
    TempUserFolder folder;
    HeadlessPlatform devices;
    Game game(devices.Devices());
    game.Init();
    ReplaysScreen& screen = game.frontEnd.replays;
    ReplayListing good, bad;
    good.playable = true;
    good.path = "good.vxr";
    good.stamp = 1;
    bad.problem = "cut short";
    bad.stamp = 2;
    screen.Open({good, bad});
    auto frame = [&](int key) {
        devices.keyboard.ReleaseAll();
        game.input.Poll();
        devices.keyboard.Press(key);
        game.input.Poll();
        return screen.Update(game.input, game.sound, false);
    };
    EXPECT_EQ(frame(Key::Enter), ReplaysScreen::Stay);
    EXPECT_NE(screen.message.find("cut short"), std::string::npos) << screen.message;
    screen.message.clear();
    EXPECT_EQ(frame(Key::V), ReplaysScreen::Stay) << "no video of a replay that cannot be played";
    EXPECT_NE(screen.message.find("cut short"), std::string::npos) << screen.message;
    EXPECT_EQ(frame(Key::Down), ReplaysScreen::Stay);
    EXPECT_EQ(frame(Key::Enter), ReplaysScreen::Watch);
    EXPECT_EQ(screen.Selected()->path, "good.vxr");
    EXPECT_EQ(screen.Update(game.input, game.sound, true), ReplaysScreen::Stay) << "no replay inside a replay";
    EXPECT_EQ(frame(Key::V), ReplaysScreen::SaveVideo);
    EXPECT_EQ(screen.Update(game.input, game.sound, true), ReplaysScreen::Stay) << "no video made inside a replay";
    EXPECT_EQ(frame(Key::Escape), ReplaysScreen::Leave);
    screen.Open({});
    EXPECT_EQ(frame(Key::Enter), ReplaysScreen::Stay) << "only Escape leaves, however many replays are listed";
}

TEST(ReplayList, ARecordingKeepsTheKeysTheTableTheSettingsAndItsRunsStartAndOlderFilesStillLoad) {
    TempUserFolder folder;
    Replay saved = ShortReplay(700);
    saved.fromReplayList = true;
    saved.actionKeys[ActionAttack] = Key::A;
    saved.tableScores = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    saved.tablePlayerEntries[3] = true;
    saved.hasSettings = true;
    saved.settings = {{"UIConfig", {{"LogoFrames", "30"}, {"UseUI", "1"}}}, {"PHYConfig", {{"GRAVITY", ""}}}};
    saved.runStart = 40;
    saved.runRandom = 0xDEADBEEF;
    saved.runStage = 4;
    saved.runCamera = {1.5f, -2.0f, 3.25f, 0.0f, -30.0f, 0.5f};
    Save(folder.File("new.vxr"), saved, {});
    Replay older = saved;
    older.hasStart = false;
    older.hasSettings = false;
    older.runStart = 0;
    Save(folder.File("old.vxr"), older, {});

    Replay loaded;
    std::string error;
    ASSERT_TRUE(LoadReplay(folder.File("new.vxr"), loaded, error)) << error;
    EXPECT_TRUE(loaded.hasStart);
    EXPECT_TRUE(loaded.fromReplayList);
    EXPECT_FALSE(loaded.menus);
    EXPECT_EQ(loaded.actionKeys, saved.actionKeys);
    EXPECT_EQ(loaded.tableScores, saved.tableScores);
    EXPECT_EQ(loaded.tablePlayerEntries, saved.tablePlayerEntries);
    EXPECT_EQ(loaded.runScore, 700);
    EXPECT_TRUE(loaded.hasSettings);
    EXPECT_EQ(loaded.settings, saved.settings);
    EXPECT_TRUE(loaded.IsRun());
    EXPECT_EQ(loaded.runStart, 40u);
    EXPECT_EQ(loaded.runRandom, 0xDEADBEEFu);
    EXPECT_EQ(loaded.runStage, 4);
    EXPECT_EQ(loaded.runCamera, saved.runCamera);
    // Cut anywhere in the settings or the run's start, the file is refused as damaged.
    const std::string whole = folder.Read("new.vxr");
    for (size_t cut : {size_t{12}, size_t{40}, size_t{70}}) {
        std::ofstream(folder.File("cut.vxr"), std::ios::binary) << whole.substr(0, whole.size() - cut);
        EXPECT_FALSE(LoadReplay(folder.File("cut.vxr"), loaded, error)) << cut;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
    ASSERT_TRUE(LoadReplay(folder.File("old.vxr"), loaded, error)) << error;
    EXPECT_FALSE(loaded.hasStart);
    EXPECT_FALSE(loaded.hasSettings);
    EXPECT_FALSE(loaded.IsRun());
    EXPECT_EQ(loaded.frames, 95u);
}

TEST(WatchReplay, AReplayChosenInTheGamePlaysInItsWindowJumpsForwardAndEndsAsRecorded) {
    TempUserFolder folder;
    RecordLastRun(folder);
    const std::string before = folder.Read("last.vxr");
    ASSERT_FALSE(before.empty());

    HeadlessPlatform devices;
    // One frame of the game that asks for the replay, then a jump of 10 s forward to its end,
    // a few passes showing the verdict, and the window is closed.
    for (int i = 0; i < 100; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    devices.keyboard.Press(Key::Right);
    Game game(devices.Devices());
    game.frontEnd.useUI = true;
    game.watchRequest = folder.File("last.vxr");
    RunSetup setup;
    setup.seed = 3;
    setup.keepReplayAs = {folder.File("last.vxr")};
    EXPECT_EQ(RunApplication(game, setup), ExitNormal);

    const std::string log = folder.Read("log.txt");
    EXPECT_NE(log.find("Watching " + folder.File("last.vxr")), std::string::npos) << log;
    EXPECT_NE(log.find("The replay ended as recorded"), std::string::npos) << log;
    EXPECT_EQ(folder.Read("last.vxr"), before) << "a game that only asked for a replay is not kept over the last run";
}

TEST(WatchReplay, EscapeEndsThePlaybackAndTheGameGoesOnAtTheList) {
    TempUserFolder folder;
    RecordLastRun(folder);
    HeadlessPlatform devices;
    for (int i = 0; i < 40; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    // Escape goes down in the second pass of the playback and up again after.
    class EscapeOnce : public ScriptedKeyboard {
    public:
        bool ReadState(uint8_t state[256]) override {
            ++reads;
            keys[Key::Escape] = reads == 3 ? 0x80 : 0;
            return ScriptedKeyboard::ReadState(state);
        }
        int reads = 0;
    } keyboard;
    Platform platform = devices.Devices();
    platform.keyboard = &keyboard;
    Game game(platform);
    game.frontEnd.useUI = true;
    game.watchRequest = folder.File("last.vxr");
    EndState end;
    EXPECT_EQ(RunApplication(game, RunSetup{}, &end), ExitNormal);
    const std::string log = folder.Read("log.txt");
    EXPECT_NE(log.find("Watching"), std::string::npos);
    EXPECT_EQ(log.find("The replay ended"), std::string::npos) << "left long before its end";
    // The game went on from the list until the window closed.
    EXPECT_GT(end.frames, 20u) << log;
}

TEST(ReplayShelf, KeptReplaysGoWhenNoPlayersEntryHasTheirScoreAnyMore) {
    TempUserFolder folder;
    fs::create_directories(ReplayFolder());
    for (const std::string& path : {HighScoreReplayPath(5000, 1), HighScoreReplayPath(7000, 2),
                                    HighScoreReplayPath(7000, 3), ReplayFolder() + "/score-x.vxr"})
        std::ofstream(path) << "x";
    EXPECT_EQ(ScoresWithReplays(), (std::set<int>{5000, 7000}));
    PruneReplays({7000, 12000});
    EXPECT_EQ(ScoresWithReplays(), (std::set<int>{7000}));
    EXPECT_EQ(KeptReplayFiles().size(), 2u);
    EXPECT_TRUE(fs::exists(ReplayFolder() + "/score-x.vxr")) << "files not ours are left alone";
    EXPECT_EQ(ScoreOfReplayFile("score-12-34.vxr"), 12);
    EXPECT_EQ(ScoreOfReplayFile("score-12-34.vxr.part"), -1);
    EXPECT_EQ(ScoreOfReplayFile("last.vxr"), -1);
}
