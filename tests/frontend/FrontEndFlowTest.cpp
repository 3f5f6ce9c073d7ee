// The front end driven through the whole game with scripted keys: the logos, the title
// menu and its optional entries, play, the pause menu, the interstitial, the end of a run
// with and without a new high score, and the credits.
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include "MenuGame.h"
#include "core/Log.h"

namespace {
using Items = std::vector<std::string>;
// These are key codes for Tap and Press, used like the Key:: values; the key 4 code is the higher
// one, so it comes second when both are down in the same frame.
constexpr int kKey2 = 3, kKey4 = 5;
}  // namespace

// Times the first logo with no key down and the second with Space held throughout, then compares
// the two counts. Space is pressed only once Logo2 is up, so the first count is the undisturbed
// length.
TEST_F(MenuGame, LogosFadeInHoldAndOutAndHoldingSpaceSkipsOnlyTheHold) {
    Start();
    EXPECT_EQ(front().state, Logo1);
    EXPECT_EQ(front().logoPath, "graphics/KQ_Logo.png");
    Frame();
    EXPECT_EQ(game().sound.currentFile, "TitleTheme.ogg");
    int frames = 0;
    // The comma expression adds one each time the condition is tested, so frames tells how long
    // the state lasted. The count has to be copied to unheld before it is reset for the second
    // logo.
    ASSERT_TRUE(RunUntil([&] { return ++frames, front().state == Logo2; }));
    const int unheld = frames;
    EXPECT_EQ(front().logoPath, "graphics/new_logo.png");
    devices.keyboard.Press(Key::Space);
    frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames, front().state == MainMenu; }));
    // Both fades of 25 frames stay; only the 90-frame hold goes.
    EXPECT_GT(unheld, 100);
    // With Space held the two fades take 25 + 25 = 50 frames, and the upper bound leaves fewer
    // than ten for changing over. With its hold the logo would take 25 + 90 + 25 = 140.
    EXPECT_LT(frames, 60);
    EXPECT_GE(frames, 50);
    EXPECT_TRUE(front().logoPath.empty());
    EXPECT_GE(game().world.boxesInUse, 19);
}

// Each case prepares what the menu is built from, in order: the score file before Start, the
// continue stage between Start and the title menu, and the cheat key once the menu is up. Continue
// is expected for stages 3 and 5 but not for 1. In "all", Cheat ends up selected although Continue
// is there too, because the cheat key moves the selection to its entry.
TEST_F(MenuGame, TheTitleMenuListsItsOptionalEntriesWhereTheyBelong) {
    const struct {
        const char* what;
        int continueStage;
        bool playerScore;
        bool cheat;
        Items items;
        const char* selected;
    } cases[] = {
        {"fresh", 1, false, false, {"Play", "Challenge", "Replays", "Options", "Credits", "Quit"}, "Play"},
        {"continue", 3, false, false, {"Play", "Continue", "Challenge", "Replays", "Options", "Credits", "Quit"}, "Continue"},
        {"scores", 1, true, false, {"Play", "Challenge", "High Scores", "Replays", "Options", "Credits", "Quit"}, "Play"},
        {"cheat", 1, false, true, {"Play", "Challenge", "Replays", "Options", "Credits", "Cheat", "Quit"}, "Cheat"},
        {"all", 5, true, true,
         {"Play", "Continue", "Challenge", "High Scores", "Replays", "Options", "Credits", "Cheat", "Quit"}, "Cheat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the table saved by "scores" would otherwise add High
        // Scores to the "cheat" case after it.
        std::remove("scores.hs");
        if (c.playerScore) {
            HighScoreTable table;
            table.TryInsert(9000000, "Someone", true);
            table.Save();
        }
        Start();
        game().run.continueStage = c.continueStage;
        ReachTitleMenu();
        if (c.cheat) {
            Tap(kCheatKey);
            Tap(kCheatKey);  // a second press adds nothing
        }
        EXPECT_EQ(front().items, c.items);
        EXPECT_EQ(front().SelectedEntry(), c.selected);
    }
}

TEST_F(MenuGame, SelectionWrapsAndEscapeSelectsQuitWhichAsksBeforeQuitting) {
    ReachTitleMenu();
    Tap(Key::Up);
    // Each move is left to finish before the next key or the check of the selection. Up from Play,
    // the first entry, wraps to Quit, the last; Right then steps forward and wraps back to Play.
    ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
    EXPECT_EQ(front().SelectedEntry(), "Quit");
    EXPECT_NE(devices.sound.calls.back().find("menuswish"), std::string::npos) << devices.sound.calls.back();
    Tap(Key::Right);
    ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
    EXPECT_EQ(front().SelectedEntry(), "Play");
    EXPECT_EQ(HintWanted(), 18);

    // From another entry Escape only moves the selection to Quit. The question opens on a further
    // press, made with Quit already selected.
    Tap(Key::Escape);
    EXPECT_EQ(front().SelectedEntry(), "Quit");
    EXPECT_EQ(front().state, MainMenu);
    // Quit asks first: Escape stays, a confirm key quits.
    Tap(Key::Escape);
    EXPECT_TRUE(front().quitQuestion.asked);
    Tap(Key::Escape);
    EXPECT_FALSE(front().quitQuestion.asked);
    EXPECT_EQ(front().state, MainMenu);
    Tap(Key::Enter);
    EXPECT_TRUE(front().quitQuestion.asked);
    EXPECT_EQ(front().state, MainMenu);
    Tap(Key::Enter);
    EXPECT_EQ(front().state, Quitting);
    ASSERT_TRUE(RunUntil([&] { return game().quit; }, 300));
    // The title holds at least 19 boxes, so a count of zero shows that quitting gave them all back
    // before the quit flag was seen.
    EXPECT_EQ(game().world.boxesInUse, 0);
}

TEST_F(MenuGame, ContinueExplainsItsStage) {
    Start();
    game().run.continueStage = 4;
    ReachTitleMenu();
    ASSERT_EQ(front().SelectedEntry(), "Continue");
    // Steps off Continue and back on, so the hint checked is the one that arriving at the entry by
    // key brings up.
    Tap(Key::Down);
    ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
    Tap(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
    EXPECT_EQ(HintText(HintWanted(), ControlWords()).rfind("Begin the game in Challenge Mode at Stage 1", 0), 0u);
}

TEST_F(MenuGame, NumberKeysStartBonusStagesOnlyFromTheCheatEntry) {
    ReachTitleMenu();
    // The cheat entry has not been added yet, so the number key must change neither the menu's
    // step nor the stage.
    Tap(kKey2);
    EXPECT_EQ(front().step, 2);
    EXPECT_EQ(game().run.stage, 1);
    Tap(kCheatKey);
    ASSERT_EQ(front().SelectedEntry(), "Cheat");
    Tap(Key::Enter);  // confirming the entry itself does nothing
    EXPECT_EQ(front().step, 2);
    // Two keys in one frame start both stages in key order: the later one is played.
    devices.keyboard.Press(kKey2);
    // Both keys are pressed by hand around one Frame, because Tap takes a single key and two calls
    // would not put them in the same frame.
    devices.keyboard.Press(kKey4);
    Frame();
    devices.keyboard.ReleaseAll();
    EXPECT_EQ(game().run.stage, 14);
    EXPECT_EQ(game().run.nextStage, 1);
    EXPECT_EQ(game().run.returnStage, 0);
    EXPECT_TRUE(game().run.cheatStage);
    EXPECT_EQ(front().step, 6);
    ASSERT_TRUE(RunUntil([&] { return front().state == InGame; }, 100));
}

// Pauses twice: the first time Escape resumes play, the second time Q gives the run up. The
// viewport blend is 0 in play and 1 once the pause menu stands at step 2, the step the test waits
// for before it presses the next key.
TEST_F(MenuGame, APlayedRunPausesResumesAndQuitsBackToTheTitle) {
    ReachTitleMenu();
    PlayFromTitle();
    EXPECT_EQ(front().ViewportBlend(), 0.0f);
    EXPECT_TRUE(game().run.runActive);

    Tap(Key::Escape);
    EXPECT_EQ(front().state, PauseMenu);
    EXPECT_EQ(game().run.mode, StageRun::Paused);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 200));
    EXPECT_EQ(front().ViewportBlend(), 1.0f);
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return front().state == InGame; }, 200));
    EXPECT_EQ(game().run.mode, StageRun::Playing);

    // As a run that got as far as stage two, with a score below the table.
    game().run.continueStage = 2;
    // A score this low keeps the quit run out of name entry, so the pause menu leads straight to
    // the title. The continue stage of 2 is what makes Continue present and selected there.
    game().run.stats.score = 10;
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 200));
    Tap(Key::Q);
    EXPECT_EQ(front().step, 0);
    ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu; }, 400));
    // Coming back from a run, the title begins at step 4 and reaches step 2, where it takes keys,
    // only some frames later.
    EXPECT_EQ(front().step, 4);
    EXPECT_EQ(game().run.mode, StageRun::Idle);
    EXPECT_EQ(game().run.stage, 1);
    EXPECT_EQ(game().run.stats.score, 0);
    EXPECT_EQ(front().SelectedEntry(), "Continue");
    EXPECT_EQ(HintWanted(), 13);
    EXPECT_GE(game().world.boxesInUse, 19);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 100));
}

TEST_F(MenuGame, AGoodRunEndsInNameEntryAndTheSavedTable) {
    ReachNameEntry();
    // Shift is held only around the first letter, so the same kind of key gives a capital A and
    // then a small n.
    devices.keyboard.Press(Key::LeftShift);
    Tap(30);  // A
    devices.keyboard.Release(Key::LeftShift);
    Tap(49);  // n
    Tap(Key::Space);  // a blank, not a way out while typing
    EXPECT_EQ(front().state, HighScores);
    Tap(Key::Enter);
    EXPECT_EQ(front().step, 3);
    ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu; }, 300));
    EXPECT_TRUE(game().cast.characters.empty());
    EXPECT_NE(front().IndexOf(kMenuHighScores), -1);

    // Reads the file into a fresh table, so the checks see what was written to disk and not the
    // table in memory. The blank typed after "An" is not part of the saved name.
    HighScoreTable saved;
    saved.Load();
    EXPECT_EQ(saved.entries[0].name, "An");
    EXPECT_EQ(saved.entries[0].score, 50000000);
    EXPECT_TRUE(saved.entries[0].playerEntry);
}

TEST_F(MenuGame, AFailedSaveIsSaidOnTheHighScoreScreenAndTheNextPressTriesAgain) {
    // Reopens the log so that its messages go to the log.txt in this test's folder, which is read
    // further down.
    CloseLog();
    OpenLog();
    ReachNameEntry();
    Tap(30);  // a
    // A folder where the table goes: the rename onto it fails.
    ASSERT_EQ(mkdir("scores.hs", 0755), 0);
    Tap(Key::Enter);
    EXPECT_EQ(front().state, HighScores);
    EXPECT_EQ(front().step, 2);
    // Name entry is over although the save failed, and the screen stays at step 2 with the cause
    // shown. That is why Space, a typed blank in the test above, can serve as the press that tries
    // again.
    EXPECT_FALSE(front().nameEntry);
    EXPECT_EQ(front().saveFailure, std::string("Your score could not be saved: ") + std::strerror(EISDIR));
    const std::string log = folder.Read("log.txt");
    EXPECT_NE(log.find("The high scores were not saved: cannot rename scores.hs.tmp-"), std::string::npos) << log;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(front().step, 2);

    // The folder must be gone before the key press, or the rename would fail again and the screen
    // would not move on to step 3.
    ASSERT_EQ(rmdir("scores.hs"), 0);
    Tap(Key::Space);
    EXPECT_EQ(front().step, 3);
    HighScoreTable saved;
    saved.Load();
    EXPECT_EQ(saved.entries[0].name, "a");
    EXPECT_EQ(saved.entries[0].score, 50000000);
    CloseLog();
}

TEST_F(MenuGame, ACheatRunNeverEntersTheTable) {
    ReachTitleMenu();
    Tap(kCheatKey);
    Tap(kKey2);
    ASSERT_TRUE(RunUntil([&] { return game().run.mode == StageRun::StageIntro; }, 200));
    // The same score earns a place in the table in an ordinary run, so only the cheat can be what
    // keeps this one out.
    game().run.stats.score = 50000000;
    game().run.mode = StageRun::Playing;
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 200));
    Tap(Key::Q);
    // Waits for any state other than the pause menu, so a wrong turn into name entry fails the
    // next check with the state named instead of running out of frames.
    ASSERT_TRUE(RunUntil([&] { return front().state != PauseMenu; }, 400));
    EXPECT_EQ(front().state, MainMenu);
    EXPECT_FALSE(game().run.cheatStage);
    std::ifstream scores("scores.hs");
    EXPECT_FALSE(scores.good());
}

// Sets the result of a won stage by hand instead of playing it. The next stage has to be set
// before EnterState, since the interstitial's "Stage Two" is expected as soon as it is entered.
TEST_F(MenuGame, AWonStageGoesOnThroughTheInterstitialToTheNextStage) {
    ReachTitleMenu();
    PlayFromTitle();
    game().run.stageWon = true;
    game().run.nextStage = 2;
    game().run.mode = StageRun::StageOver;
    front().EnterState(game().FrontEndView(), Interstitial);
    EXPECT_EQ(front().upperText, "Stage Two");
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 300));
    EXPECT_TRUE(game().cast.player.active);
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return front().state == InGame; }, 300));
    EXPECT_EQ(game().run.stage, 2);
    EXPECT_NE(game().run.mode, StageRun::Idle);
    EXPECT_TRUE(game().run.runActive);
}

TEST_F(MenuGame, TheCreditsRollToTheirEndWithADancerAndReturnToTheTitle) {
    Start();
    // An empty roll has a known length, whatever the credits file holds.
    front().creditLines.clear();
    ReachTitleMenu();
    Select(kMenuCredits);
    Tap(Key::Enter);
    EXPECT_EQ(front().state, Credits);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 300));
    EXPECT_EQ(game().run.mode, StageRun::Showcase);
    ASSERT_EQ(game().cast.characters.size(), 1u);
    // With no lines the roll ends once 1.75 x scroll passes 740: 423 frames of scrolling,
    // and the next frame ends it.
    int frames = 0;
    for (; front().step == 2 && frames < 1000; ++frames) Frame();
    // After 422 frames the roll stands at 1.75 x 422 = 738.5, still short of 740; after 423 it is
    // at 740.25. The limit of 1000 in the loop makes a roll that never ends fail here instead of
    // hanging.
    EXPECT_EQ(frames, 424);
    ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu; }, 300));
    EXPECT_TRUE(game().cast.characters.empty());
    EXPECT_EQ(game().run.mode, StageRun::Idle);
    EXPECT_EQ(HintWanted(), 18);
}

// The hint shown is the first one not done: with hints 0 to 2 done it is number 3. A reachable
// goal overrides that with hint 9, and with all eight done, or hints switched off, nothing shows.
TEST_F(MenuGame, TheInGameHintFollowsTheTutorialSteps) {
    ReachTitleMenu();
    PlayFromTitle();
    const struct {
        bool hintsOn;
        bool goalReachable;
        int doneUpTo;  // hints 0 .. doneUpTo-1 done
        int shown;     // -1: hidden
    } cases[] = {
        {false, true, 0, -1}, {true, false, 0, 0}, {true, false, 3, 3},
        {true, true, 3, 9},   {true, false, 8, -1},
    };
    for (const auto& c : cases) {
        // Starts from a blank line, so a hint left over from the previous case cannot pass for
        // this one's.
        front().playHint = HintLine{};
        game().run.hintsOn = c.hintsOn;
        game().run.goalReachable = c.goalReachable;
        for (int i = 0; i < 8; ++i) game().run.hintDone[i] = i < c.doneUpTo;
        game().run.mode = StageRun::Playing;
        Frame();
        EXPECT_EQ(front().playHint.visible ? front().playHint.current : -1, c.shown)
            << c.hintsOn << c.goalReachable << c.doneUpTo;
    }
}

TEST_F(MenuGame, ContinueOnTheTitlePreviewsItsStageColoursAndLetsThemGo) {
    Start();
    game().run.continueStage = 3;
    ReachTitleMenu();
    ASSERT_EQ(front().SelectedEntry(), "Continue");
    // Stage 3 is previewed at blend 2.5, and leaving the entry brings the blend back to 0. Both
    // are compared exactly, so the blend must land on its target and not merely come near it.
    ASSERT_TRUE(RunUntil([&] { return game().renderer.blendPosition == 2.5f; }, 40))
        << "the blend stands at " << game().renderer.blendPosition;
    Tap(Key::Down);
    ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
    ASSERT_TRUE(RunUntil([&] { return game().renderer.blendPosition == 0.0f; }, 40))
        << "the blend stands at " << game().renderer.blendPosition;
}

TEST_F(MenuGame, TheScatteredArenaFliesOnBehindTheGameOverScreen) {
    ReachTitleMenu();
    PlayFromTitle();
    DefeatPlayer(game().run, *game().stageWorld);
    ASSERT_TRUE(RunUntil([&] { return front().state == Interstitial; }, 200));
    ASSERT_EQ(game().run.mode, StageRun::GameOver);
    // Keeps a copy of the position, because the tile itself goes on changing. The distances along
    // the three axes are added up, so movement in any direction counts.
    const Vec3 before = game().world.tiles.front().tilePos;
    Frame();
    Frame();
    const Vec3 after = game().world.tiles.front().tilePos;
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y) + std::abs(after.z - before.z), 0.0f);
}

TEST_F(MenuGame, AfterARunIsQuitEverySongPlaysAtFullSpeed) {
    ReachTitleMenu();
    PlayFromTitle();
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 200));
    Tap(Key::Q);
    // Both state and step are tested, since step 2 is also the step at which the pause menu stood
    // when Q was pressed.
    ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu && front().step == 2; }, 600));
    for (int i = 0; i < 30; ++i) Frame();
    const int titleChannel = game().sound.channel;
    ASSERT_NE(titleChannel, -1);
    EXPECT_FALSE(devices.sound.GetPaused(titleChannel));
    // Compares with the base frequency of the song now playing, so a channel left slowed or paused
    // by the quit run would fail. The channel is read again for the stage's song, which may play
    // on another one.
    EXPECT_EQ(devices.sound.GetFrequency(titleChannel), game().sound.baseFrequency) << "the title song";

    PlayFromTitle();
    for (int i = 0; i < 30; ++i) Frame();
    const int stageChannel = game().sound.channel;
    EXPECT_FALSE(devices.sound.GetPaused(stageChannel));
    EXPECT_EQ(devices.sound.GetFrequency(stageChannel), game().sound.baseFrequency) << "the stage's song";
}
