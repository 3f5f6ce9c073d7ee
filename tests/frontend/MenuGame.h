// A headless game with the menus on, run in a folder of its own that links to the shipped
// data, so that the scores it saves never touch the real game folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include "app/Game.h"
#include "characters/PlayerController.h"
#include "core/KeyCodes.h"
#include "platform/HeadlessPlatform.h"
#include "rules/Stages.h"
#include "support/ScopedWorkingDirectory.h"

class MenuGame : public ::testing::Test {
protected:
    ScopedWorkingDirectory folder;
    HeadlessPlatform devices;
    std::unique_ptr<Game> gamePointer;

    MenuGame() {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(folder.previous)) {
            const std::string name = entry.path().filename().string();
            if (name == "Data") {
                for (const auto& data : fs::directory_iterator(entry.path()))
                    fs::create_symlink(data.path(), fs::path("Data") / data.path().filename());
            } else if (name != "scores.hs" && name != "log.txt" && name != "slowlog.txt") {
                fs::create_symlink(entry.path(), name);
            }
        }
    }
    // Builds the game (reading any scores.hs written before) with the menus on.
    Game& Start() {
        gamePointer = std::make_unique<Game>(devices.Devices());
        gamePointer->frontEnd.useUI = true;
        gamePointer->Init();
        return *gamePointer;
    }
    Game& game() { return *gamePointer; }
    FrontEnd& front() { return gamePointer->frontEnd; }

    void Frame() {
        game().Update();
        game().Render();
    }
    void Tap(int scanCode) {
        devices.keyboard.Press(scanCode);
        Frame();
        devices.keyboard.Release(scanCode);
        Frame();
    }
    // Runs frames until the condition holds; false when it did not within the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // From start-up through both logos to the title menu waiting for keys.
    void ReachTitleMenu() {
        if (!gamePointer) Start();
        ASSERT_TRUE(RunUntil([&] { return front().state == MainMenu && front().step == 2; }));
    }
    // Confirms the selected entry and waits for the stage to be played.
    void PlayFromTitle() {
        Tap(Key::Enter);
        ASSERT_TRUE(RunUntil([&] { return front().state == InGame && game().run.mode == StageRun::StageIntro; }));
        ASSERT_TRUE(RunUntil([&] {
            if (game().intro.waiting && game().intro.counter == 15) Tap(Key::Enter);
            return game().run.mode == StageRun::Playing;
        }));
    }
    // A run from the title ended by the player's defeat with a top score, on through the
    // game-over screen to the name entry of the high-score screen.
    void ReachNameEntry() {
        ReachTitleMenu();
        PlayFromTitle();
        game().run.stats.score = 50000000;
        DefeatPlayer(game().run, *game().stageWorld);
        ASSERT_TRUE(RunUntil([&] { return front().state == Interstitial; }, 200));
        EXPECT_EQ(front().upperText, "Game Over");
        EXPECT_FALSE(game().run.runActive);
        ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 300));
        Tap(Key::Space);
        ASSERT_TRUE(RunUntil([&] { return front().state == HighScores; }, 200));
        EXPECT_TRUE(front().nameEntry);
        EXPECT_EQ(front().editTarget, 0);
        EXPECT_EQ(game().run.stats.score, 0);
        ASSERT_TRUE(RunUntil([&] { return front().step == 2; }, 200));
        ASSERT_EQ(game().cast.characters.size(), 1u);
        EXPECT_EQ(game().cast.characters.front()->controller->state, PlayerController::Dancing);
    }
    // The text the title's hint strip shows or is about to show.
    int HintWanted() { return front().menuHint.switching ? front().menuHint.next : front().menuHint.current; }
    void Select(const char* entry) {
        const int target = front().IndexOf(entry);
        ASSERT_GE(target, 0) << entry;
        while (front().selected != target) {
            Tap(Key::Down);
            ASSERT_TRUE(RunUntil([&] { return !front().moving; }));
        }
    }
};
