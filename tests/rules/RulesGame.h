// A headless game whose stage rules act on a recording world, for tests of the stage flow
// and the tallies.
#pragma once
#include <gtest/gtest.h>
#include "FakeStageWorld.h"
#include "app/Game.h"
#include "platform/HeadlessPlatform.h"

class RulesGame : public ::testing::Test {
protected:
    HeadlessPlatform devices;
    Game game{devices.Devices()};
    FakeStageWorld* world = new FakeStageWorld;

    void SetUp() override {
        game.stageWorld.reset(world);
        game.input.Initialise(&devices.keyboard);
        game.frontEnd.state = InGame;
    }
    // Holds a key for the next poll, or lets it go.
    void Key(int scanCode, bool down) {
        if (down)
            devices.keyboard.Press(scanCode);
        else
            devices.keyboard.Release(scanCode);
    }
    // Puts the game in play on the stage with the script read from these lines.
    void PlayStage(int stage) {
        game.stage = stage;
        game.mode = Game::Playing;
        game.script.Reset();
    }
};
