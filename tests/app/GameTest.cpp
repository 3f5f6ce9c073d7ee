// The whole game run headless from the shipped data: start-up, the process loop and exit,
// and the play-mode transitions driven by scripted keys.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "app/Application.h"
#include "app/Game.h"
#include "characters/CharacterActions.h"
#include "characters/EnemyControllers.h"
#include "core/KeyCodes.h"
#include "core/Log.h"
#include "platform/HeadlessPlatform.h"
#include "support/GameDataSandbox.h"
#include "support/HeadlessGameTest.h"

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class HeadlessGame : public HeadlessGameTest {};

// Returns an empty string when the file cannot be opened, so a missing log shows up as a failed
// search in the test.
std::string ReadFile(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

TEST_F(HeadlessGame, ApplicationRunsUntilTheWindowClosesAndLogsTheStamp) {
    GameDataSandbox sandbox;
    // Each harmless event keeps the loop going for one frame, so the Quit behind them arrives
    // after exactly 300.
    for (int i = 0; i < 300; ++i) devices.window.Post(WindowEvent::Other);
    devices.window.Post(WindowEvent::Quit);
    EXPECT_EQ(RunApplication(game, RunSetup{1234, 0, nullptr, {}, "", ""}), 0);
    EXPECT_TRUE(devices.window.cursorHidden);
    EXPECT_EQ(devices.clock.now, 300u * 33u);  // 300 frames of exactly 33 ms each
    // 1000 ms divided by 33 ms, rounded down.
    EXPECT_EQ(game.statistics.fps, 30);
    // Searching backwards from position 0 can match only at the start, so this checks that the log
    // begins with the stamp.
    EXPECT_EQ(ReadFile("log.txt").rfind(BuildStamp() + "     run of ", 0), 0u);
    // Every frame is begun and presented.
    int presents = 0;
    for (const std::string& call : devices.graphics.calls) presents += call == "Present";
    EXPECT_EQ(presents, 300);
}

// The error has to reach both the exit status and the log, with the cause included.
TEST_F(HeadlessGame, WindowFailureEndsStartUpWithStatusOne) {
    GameDataSandbox sandbox;
    devices.window.failCreate = true;
    EXPECT_EQ(RunApplication(game, RunSetup{1, 0, nullptr, {}, "", ""}), 1);
    std::string log = ReadFile("log.txt");
    EXPECT_NE(log.find("Vorpex Box has encountered an error."), std::string::npos);
    EXPECT_NE(log.find("no display"), std::string::npos);
    EXPECT_TRUE(devices.graphics.calls.empty());  // the game never started
}

// Follows the intro through its stages: the timer runs down from 120, the prompt rises to 15 and
// holds, a key releases it, and play starts only when it has fallen back.
TEST_F(HeadlessGame, WithoutMenusTheStageOneIntroWaitsForAKeyThenPlays) {
    game.Init();
    EXPECT_EQ(game.frontEnd.state, InGame);
    EXPECT_EQ(game.run.mode, StageRun::StageIntro);
    EXPECT_TRUE(game.worldActive);
    EXPECT_EQ(game.intro.timer, 120);
    Frames(120);
    EXPECT_EQ(game.intro.timer, 0);
    Frames(40);  // the prompt rises to 15 and then waits
    EXPECT_EQ(game.intro.counter, 15);
    EXPECT_EQ(game.run.mode, StageRun::StageIntro);
    Tap(Key::Enter);
    EXPECT_FALSE(game.intro.waiting);
    Frames(14);  // the prompt falls back from 15
    EXPECT_EQ(game.run.mode, StageRun::StageIntro);
    Frame();
    EXPECT_EQ(game.run.mode, StageRun::Playing);
    // Set again on leaving, ready for the next intro to wait for its own key.
    EXPECT_TRUE(game.intro.waiting);
}

TEST_F(HeadlessGame, WithoutMenusTheExitKeyQuitsDuringTheStageIntro) {
    // Taken as the intro's confirm, the key was let go before play could see it.
    game.Init();
    // Well inside the 120 frames of the intro timer, before the prompt starts to rise.
    Frames(10);
    ASSERT_EQ(game.run.mode, StageRun::StageIntro);
    Tap(Key::Escape);
    EXPECT_TRUE(game.quit);
}

// Calls Update and Render separately to look at the game between them: the quit is already
// decided, yet the frame must still be drawn.
TEST_F(HeadlessGame, ExitKeyQuitsAfterRenderingTheFrame) {
    StartPlaying();
    devices.keyboard.Press(Key::Escape);
    game.Update();
    EXPECT_TRUE(game.quit);
    EXPECT_EQ(game.run.mode, StageRun::Paused);
    EXPECT_EQ(game.frontEnd.state, PauseMenu);
    EXPECT_EQ(game.frontEnd.upperText, "Paused");
    // Emptied so that the Present found below can only come from the Render that follows.
    devices.graphics.calls.clear();
    game.Render();
    EXPECT_EQ(devices.graphics.calls.back(), "Present");
}

// stageFrames serves as the measure of play: it stands still while the key is held, and a tap of
// Space moves it by one.
TEST_F(HeadlessGame, HoldingPauseFreezesPlayAndSpaceStepsOneFrame) {
    StartPlaying();
    Frames(50);  // past the script delay
    const int frames = game.run.stageFrames;
    // Taken from the key bindings, so the test holds whichever key pause is bound to.
    devices.keyboard.Press(game.input.actionKeys[ActionPause]);
    Frames(10);
    EXPECT_EQ(game.run.stageFrames, frames);
    Tap(Key::Space);
    EXPECT_EQ(game.run.stageFrames, frames + 1);
    Frames(3);
    EXPECT_EQ(game.run.stageFrames, frames + 1);
    devices.keyboard.ReleaseAll();
    Frames(2);
    // One stepped frame plus the two after the release, so play resumes on the first frame without
    // the key.
    EXPECT_EQ(game.run.stageFrames, frames + 3);
}

// Enters the defeat by setting the mode and timer directly, without losing a fight first.
TEST_F(HeadlessGame, DefeatReachesGameOverAfterExactly150Frames) {
    StartPlaying();
    game.run.mode = StageRun::PlayerDown;
    game.run.modeTimer = 75;
    int frames = 0;
    // The bound of 1000 turns a defeat that never ends into a failed check instead of a hang.
    while (game.run.mode != StageRun::GameOver && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 150);
    EXPECT_EQ(game.frontEnd.state, Interstitial);
    EXPECT_EQ(game.frontEnd.upperText, "Game Over");
}

TEST_F(HeadlessGame, FlashCountsDownOneFramePerRender) {
    StartPlaying();
    game.flashCounter = 40;
    Frames(39);
    EXPECT_EQ(game.flashCounter, 1);
    Frame();
    EXPECT_EQ(game.flashCounter, 0);
}

// After the device returns, a single frame adds exactly one to the count: the five lost frames are
// not made up.
TEST_F(HeadlessGame, LostDeviceSkipsTheUpdateButStillRenders) {
    StartPlaying();
    const int frames = game.run.stageFrames;
    devices.graphics.state = DeviceState::Lost;
    Frames(5);
    EXPECT_EQ(game.run.stageFrames, frames);
    devices.graphics.state = DeviceState::Ready;
    Frame();
    EXPECT_EQ(game.run.stageFrames, frames + 1);
}

TEST_F(HeadlessGame, DebugQuitKeyOnlyWithDebugHotKeys) {
    StartPlaying();
    devices.keyboard.Press(Key::F12);
    Frames(2);
    EXPECT_FALSE(game.quit);
    game.input.useDebugHotKeys = true;
    // Let go for a frame first, so that the second press is a new one and not the key still held
    // from before.
    devices.keyboard.Release(Key::F12);
    Frame();
    devices.keyboard.Press(Key::F12);
    Frame();       // seen by this frame's poll
    EXPECT_FALSE(game.quit);
    game.Update();  // the hot keys read the previous frame's keys
    EXPECT_TRUE(game.quit);
}

// Grabs an enemy with one press and throws it with the next, then checks that the hit count did
// not survive the throw.
TEST_F(HeadlessGame, AThrowEndsTheSwingSoWhirlwindHitsCountPerThrow) {
    StartPlaying();
    Character& player = game.cast.player;
    Vec3 ahead(1, 0, 0);
    FaceDirection(player, ahead);
    Character templateCharacter;
    // Placed in front of the player, who has just been turned along x, so that the grab can reach
    // it.
    templateCharacter.position = player.position + Vec3(9, 0, 0.5f);
    Character& fodder = *AddCharacter(game.cast, templateCharacter, KindFodder);
    // Far longer than the test runs, so the wait cannot end in the middle of it.
    static_cast<FodderController&>(*fodder.controller).waitFrames = 1000;
    Frame();
    Tap(Key::LeftControl);
    Frames(10);
    // Without an enemy in hand the throw below would prove nothing, so the test stops here.
    ASSERT_EQ(player.heldLeft, &fodder);
    // Three whirlwind hits while swinging this one; the next throw starts again from none.
    game.run.stats.whirlwindCount = 3;
    Tap(Key::LeftControl);
    // Allows up to 20 frames for the hand to empty, as the release need not fall on the frame of
    // the key press.
    for (int i = 0; i < 20 && player.heldLeft; ++i) Frame();
    ASSERT_EQ(player.heldLeft, nullptr);
    EXPECT_EQ(game.run.stats.whirlwindCount, 0);
}
