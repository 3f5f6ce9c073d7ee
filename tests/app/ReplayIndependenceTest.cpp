// A game's course is the seed's and the keys' alone: what the player's folders hold (kept
// replays, settings of their own) and what the front end shows of them never moves it, a
// recording carries the settings it was played with, and watching a replay leaves the
// player's game as it was. Each run is a replay of its own, shown from its stage intro, and
// the viewer's jumps land on the exact frame.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include "ReplayTestSupport.h"
#include "app/Application.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayCatalogue.h"
#include "app/ReplaySettings.h"
#include "app/ReplayViewer.h"
#include "common/Random.h"
#include "core/KeyCodes.h"
#include "core/ReplayShelf.h"
#include "core/UserPaths.h"
#include "platform/HeadlessPlatform.h"
#include "rules/Stages.h"

namespace {
namespace fs = std::filesystem;
using Step = MenuDriver::Step;

// The player's folders for one game: data (log, replays, scores) and settings.
struct PlayerFolders {
    TempUserFolder data;
    std::string config = data.File("config");
    PlayerFolders() {
        fs::create_directories(config);
        SetUserConfigFolder(config);
    }
    ~PlayerFolders() { SetUserConfigFolder(""); }
    void Setting(const std::string& section, const std::string& line) const {
        std::ofstream(config + "/" + section + ".dat", std::ios::app) << line << "\n";
    }
    // Kept replays of high-score runs, each a few frames of stage 2.
    void KeepReplays(int count) const {
        fs::create_directories(ReplayFolder());
        for (int i = 0; i < count; ++i) {
            Replay replay = EmptyReplay(5, 2);
            uint8_t state[256] = {};
            for (int frame = 0; frame < 20; ++frame) replay.AddFrame(state);
            replay.end = EndState{replay.frames, 0, 1};
            std::string error;
            ASSERT_TRUE(SaveReplay(HighScoreReplayPath(1000 * (i + 1), i), replay, error)) << error;
        }
    }
};

bool Playing(const Game& game) { return game.run.mode == StageRun::Playing; }

// Through the stage intro: confirms its prompt, or waits out a stage that has none.
Step IntoPlay() {
    return [](const Game& game, bool& done) {
        if (Playing(game)) return (done = true), 0;
        const bool prompt = game.run.mode == StageRun::StageIntro && game.intro.waiting && game.intro.counter == 15;
        return (done = prompt) ? Key::Enter : 0;
    };
}

// Plays a little (holding Right so long), then quits the run from the pause menu back to the title.
std::vector<Step> ShortRun(const std::string& entry, int walk = 45) {
    return {MenuDriver::Choose(entry), IntoPlay(), MenuDriver::After(0, Key::Right, walk),
            MenuDriver::After(0, Key::Space), MenuDriver::After(10, Key::Escape),
            MenuDriver::TapWhen(Key::Q, [](const Game& game) {
                return game.frontEnd.state == PauseMenu && game.frontEnd.step == 2;
            })};
}

bool OnList(const Game& game) { return game.frontEnd.state == Replays; }

// The title, the Replays list (up and down through it, and confirming whatever it holds), the
// Options screen (the effects volume up), a short run of stage 1, and quitting.
std::vector<Step> VisitEverything() {
    std::vector<Step> steps = {MenuDriver::Choose("Replays"),
                               MenuDriver::TapWhen(Key::Down, OnList),
                               MenuDriver::TapWhen(Key::Down, OnList),
                               MenuDriver::TapWhen(Key::Up, OnList),
                               MenuDriver::TapWhen(Key::Escape, OnList),
                               MenuDriver::Choose("Options"),
                               MenuDriver::After(5, Key::Down),
                               MenuDriver::After(5, Key::Right),
                               MenuDriver::After(5, Key::Escape)};
    for (const Step& step : ShortRun("Play")) steps.push_back(step);
    for (const Step& step : MenuDriver::QuitGame()) steps.push_back(step);
    return steps;
}

struct Outcome {
    int status = -1;
    EndState end;
    uint32_t random = 0;
};

// Runs the program's loop with the menus on, driven by the steps, until the game quits.
Outcome RunDriven(std::vector<Step> steps, const std::string& keepAs, const Replay* replay = nullptr) {
    HeadlessPlatform devices;
    for (int i = 0; i < 30000; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    MenuDriver driver;
    driver.steps = std::move(steps);
    Platform platform = devices.Devices();
    platform.keyboard = &driver;
    // As the program does: a replay's settings hold from before the game is built.
    PinnedSettings pins(replay ? replay->settings : ConfigFile::Pins{});
    Game game(platform);
    driver.game = &game;
    game.frontEnd.useUI = true;
    RunSetup setup;
    setup.seed = 4242;
    setup.replay = replay;
    if (!replay) {
        setup.keepReplayAs = {keepAs};
        setup.keepRunAs = LastRunReplayPath();
    }
    Outcome outcome;
    outcome.status = RunApplication(game, setup, &outcome.end);
    outcome.random = RandomState();
    if (!replay) {
        EXPECT_TRUE(driver.Finished()) << "the driver got stuck";
    }
    EXPECT_TRUE(game.quit) << "the game ran until the window closed";
    return outcome;
}
}  // namespace

TEST(ReplayIndependence, TheSameKeysEndTheSameWhateverThePlayersFoldersHold) {
    struct Case {
        const char* name;
        int keptReplays;
        bool ownSettings;
    };
    const Case cases[] = {{"no kept replays", 0, false}, {"one kept replay", 1, false},
                          {"five kept replays", 5, false}, {"settings of the player's own", 5, true}};
    Outcome first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFolders folders;
        folders.KeepReplays(c.keptReplays);
        if (c.ownSettings) {
            folders.Setting("SNDConfig", "EffectsVolume = 3");
            folders.Setting("GFXConfig", "ScreenWidth = 640");
            folders.Setting("GFXConfig", "ScreenHeight = 480");
        }
        const Outcome outcome = RunDriven(VisitEverything(), folders.data.File("last.vxr"));
        EXPECT_EQ(outcome.status, ExitNormal);
        if (c.keptReplays == 0) {
            first = outcome;
            continue;
        }
        EXPECT_EQ(outcome.end, first.end);
        EXPECT_EQ(outcome.random, first.random);
    }
}

TEST(ReplayIndependence, AKeptRunPlaysBackAsRecordedWithAnotherPlayersFilesAndSettings) {
    Replay recorded;
    {
        PlayerFolders folders;
        ASSERT_NO_FATAL_FAILURE(RunDriven(VisitEverything(), folders.data.File("last.vxr")));
        std::string error;
        ASSERT_TRUE(LoadReplay(folders.data.File("last.vxr"), recorded, error)) << error;
    }
    EXPECT_TRUE(recorded.hasSettings);
    EXPECT_EQ(recorded.settings["UIConfig"]["LogoFrames"], "75");
    // Another player: other kept replays, a shorter logo and other keys of their own.
    PlayerFolders other;
    other.KeepReplays(2);
    other.Setting("UIConfig", "LogoFrames = 30");
    other.Setting("INPConfig", "attack = lcontrol");
    other.Setting("INPConfig", "grab1 = space");
    const Outcome played = RunDriven({}, "", &recorded);
    EXPECT_EQ(played.status, ExitNormal);
    EXPECT_EQ(played.end, recorded.end);
    EXPECT_NE(other.data.Read("log.txt").find("Replay ended as recorded"), std::string::npos);
}

TEST(ReplayIndependence, WatchingAReplayLeavesThePlayersGameAsItWas) {
    PlayerFolders folders;
    // A challenge run makes Continue offer its stage; the list then holds that run.
    std::vector<Step> steps = ShortRun("Challenge");
    steps.push_back(MenuDriver::Choose("Replays"));
    steps.push_back(MenuDriver::TapWhen(Key::Enter, OnList));
    steps.push_back(MenuDriver::After(40, Key::Escape));  // read by the replay's viewer
    steps.push_back(MenuDriver::TapWhen(Key::Escape, OnList));
    HeadlessPlatform devices;
    for (int i = 0; i < 30000; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    MenuDriver driver;
    driver.steps = steps;
    Platform platform = devices.Devices();
    platform.keyboard = &driver;
    Game game(platform);
    driver.game = &game;
    game.frontEnd.useUI = true;
    // Stops the game once the driver is through: the title is then back from the list.
    for (const Step& step : MenuDriver::QuitGame()) driver.steps.push_back(step);
    RunSetup setup;
    setup.seed = 99;
    setup.keepReplayAs = {folders.data.File("last.vxr")};
    setup.keepRunAs = LastRunReplayPath();
    ASSERT_EQ(RunApplication(game, setup), ExitNormal);
    EXPECT_TRUE(driver.Finished());
    const std::string log = folders.data.Read("log.txt");
    ASSERT_NE(log.find("Watching"), std::string::npos) << log;
    EXPECT_GE(game.frontEnd.IndexOf(kMenuContinue), 0) << "Continue is gone after the replay";
    EXPECT_EQ(game.run.continueStage, 4);
}

namespace {
// A run of stage 1 played after a visit to the list, kept as the last run's replay.
Replay RecordedRun(const PlayerFolders& folders, int walk) {
    std::vector<Step> steps = {MenuDriver::Choose("Replays"), MenuDriver::TapWhen(Key::Escape, OnList)};
    for (const Step& step : ShortRun("Play", walk)) steps.push_back(step);
    for (const Step& step : MenuDriver::QuitGame()) steps.push_back(step);
    RunDriven(steps, folders.data.File("last.vxr"));
    Replay run;
    std::string error;
    EXPECT_TRUE(LoadReplay(LastRunReplayPath(), run, error)) << error;
    return run;
}
}  // namespace

namespace {
// A viewer of a run's replay opens on the run's first frame: its stage intro.
void ExpectShownFromTheStageIntro(const ReplayViewer& viewer, const Replay& run) {
    EXPECT_EQ(viewer.Position(), run.runStart);
    EXPECT_EQ(viewer.Shown().frontEnd.state, InGame);
    EXPECT_EQ(viewer.Shown().run.mode, StageRun::StageIntro);
}
}  // namespace

TEST(RunReplay, ARunIsKeptOnItsOwnAndShownFromItsStageIntroToTheEndAsRecorded) {
    PlayerFolders folders;
    const Replay run = RecordedRun(folders, 60);
    ASSERT_TRUE(run.IsRun());
    EXPECT_EQ(run.runStage, 1);
    Replay whole;
    std::string error;
    ASSERT_TRUE(LoadReplay(folders.data.File("last.vxr"), whole, error)) << error;
    EXPECT_LT(run.frames, whole.frames) << "the run ends at its return to the title";
    const ReplayListing listing = DescribeReplay(LastRunReplayPath(), "Last run");
    EXPECT_EQ(listing.frames, run.frames - run.runStart);
    EXPECT_EQ(listing.startStage, 1);

    HeadlessPlatform devices;
    ReplayViewer viewer(devices.Devices(), run);
    ExpectShownFromTheStageIntro(viewer, run);
    EXPECT_EQ(viewer.Bar().progress, 0.0f);
    for (int pass = 0; pass < 5000 && !viewer.Bar().ended; ++pass) viewer.Pass();
    EXPECT_TRUE(viewer.Bar().ended);
    EXPECT_TRUE(viewer.Bar().asRecorded);

    // The run's start is checked where the run began, not only its end.
    Replay moved = run;
    moved.runCamera[1] += 0.5f;
    ReplayViewer other(devices.Devices(), moved);
    for (int pass = 0; pass < 5000 && !other.Bar().ended; ++pass) other.Pass();
    EXPECT_TRUE(other.Bar().ended);
    EXPECT_FALSE(other.Bar().asRecorded) << "a run that did not begin as recorded";
}

TEST(RunReplay, AHighScoreReplayIsItsRunsAloneAndStartsAtTheStageIntro) {
    PlayerFolders folders;
    // The points are not what is tested: the run is handed a winning score and then beaten,
    // so the recording holds keys that do not earn it and the replay must not be checked
    // for its end here, only for where it starts.
    const Step scoreAndLose = [](const Game& shown, bool& done) {
        if (!Playing(shown)) return 0;
        Game& game = const_cast<Game&>(shown);
        game.run.stats.score = 40000000;
        DefeatPlayer(game.run, *game.stageWorld);
        done = true;
        return 0;
    };
    auto atTable = [](const Game& game) { return game.frontEnd.state == HighScores && game.frontEnd.step == 2; };
    std::vector<Step> steps = {MenuDriver::Choose("Options"), MenuDriver::After(5, Key::Escape),
                               MenuDriver::Choose("Play"), IntoPlay(), scoreAndLose,
                               MenuDriver::TapWhen(Key::Space, [](const Game& game) {
                                   return game.frontEnd.state == Interstitial && game.frontEnd.step == 2;
                               }),
                               MenuDriver::TapWhen(Key::Enter, atTable)};
    for (const Step& step : MenuDriver::QuitGame()) steps.push_back(step);
    RunDriven(steps, folders.data.File("last.vxr"));

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(ReplayFolder())) kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("score-40000000-"), std::string::npos) << kept[0];
    Replay run;
    std::string error;
    ASSERT_TRUE(LoadReplay(kept[0], run, error)) << error;
    ASSERT_TRUE(run.IsRun()) << "a high score keeps its run, not the logos and menus before it";
    EXPECT_EQ(run.runStage, 1);
    HeadlessPlatform devices;
    ReplayViewer viewer(devices.Devices(), run);
    ExpectShownFromTheStageIntro(viewer, run);
}

TEST(ReplayViewer, JumpsAndSpeedsLandOnTheExactFrameAndTheEndStillHolds) {
    PlayerFolders folders;
    const Replay run = RecordedRun(folders, 700);
    ASSERT_GT(run.frames - run.runStart, 3 * ReplayViewer::kJumpFrames);
    HeadlessPlatform devices;
    // Where the world stands at every frame, played straight through.
    std::map<uint32_t, uint64_t> hashes;
    {
        ReplayViewer straight(devices.Devices(), run);
        hashes[straight.Position()] = WorldHash(straight.Shown());
        while (!straight.Bar().ended) {
            straight.Pass();
            hashes[straight.Position()] = WorldHash(straight.Shown());
        }
    }
    ReplayViewer viewer(devices.Devices(), run);
    viewer.ChangeSpeed(3);  // x8
    viewer.Pass();
    EXPECT_EQ(viewer.Position(), run.runStart + 8);
    viewer.ChangeSpeed(-5);  // x0.25: one frame every fourth pass
    for (int pass = 0; pass < 8; ++pass) viewer.Pass();
    EXPECT_EQ(viewer.Position(), run.runStart + 10);
    viewer.TogglePause();
    viewer.StepOneFrame();
    viewer.Pass();
    EXPECT_EQ(viewer.Position(), run.runStart + 11) << "paused, only the step moves it";
    viewer.TogglePause();
    struct Jump {
        int frames;
        int expectedMove;
    };
    const int jump = static_cast<int>(ReplayViewer::kJumpFrames);
    for (const Jump& j : {Jump{jump, jump}, Jump{jump, jump}, Jump{-jump, -jump}, Jump{-2 * jump, -(jump + 11)}}) {
        const uint32_t before = viewer.Position();
        viewer.Jump(j.frames);
        EXPECT_EQ(static_cast<int>(viewer.Position()) - static_cast<int>(before), j.expectedMove);
        EXPECT_EQ(WorldHash(viewer.Shown()), hashes[viewer.Position()]) << "at " << viewer.Position();
    }
    viewer.ChangeSpeed(5);
    while (!viewer.Bar().ended) viewer.Pass();
    EXPECT_TRUE(viewer.Bar().asRecorded);
    viewer.Jump(-jump);
    EXPECT_FALSE(viewer.Bar().ended);
    viewer.Jump(100 * jump);
    EXPECT_TRUE(viewer.Bar().ended);
    EXPECT_TRUE(viewer.Bar().asRecorded);
}

TEST(ReplayViewer, ItsBandLiesUnderTheGamesPictureAtEverySize) {
    Replay replay = EmptyReplay(8, 1);
    uint8_t nothing[256] = {};
    for (int frame = 0; frame < 10; ++frame) replay.AddFrame(nothing);
    HeadlessPlatform devices;
    ReplayViewer viewer(devices.Devices(), replay);
    const Renderer& renderer = viewer.Shown().renderer;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        devices.graphics.backBufferWidth = width;
        devices.graphics.backBufferHeight = height;
        viewer.Draw();
        const ViewportRect band = renderer.BandRect();
        EXPECT_GE(band.height, 26);
        EXPECT_EQ(band.y + band.height, height);
        EXPECT_EQ(band.width, width);
        // The status bars and every screen are drawn in the layout; the world in the view.
        EXPECT_LE(renderer.layoutRect.y + renderer.layoutRect.height, band.y);
        EXPECT_LE(renderer.viewport.y + renderer.viewport.height, band.y);
    }
}
