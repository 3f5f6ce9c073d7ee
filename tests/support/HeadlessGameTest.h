// Test helper: the whole game on the headless platform from the shipped data, with the
// menus off so that it starts straight into stage 1, and the steps every game-level test
// takes: run frames, tap a key, get through the stage-1 intro prompt into play.
#pragma once
#include <gtest/gtest.h>
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "platform/HeadlessPlatform.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    HeadlessPlatform devices;
    Game game{devices.Devices()};

    HeadlessGameTest() { game.frontEnd.useUI = false; }

    void Frame() {
        game.Update();
        game.Render();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Presses a key for one frame and lets it go.
    void Tap(int scanCode) {
        devices.keyboard.Press(scanCode);
        Frame();
        devices.keyboard.Release(scanCode);
    }
    // From start-up through the stage-1 intro prompt into play, tapping Space until the
    // prompt takes it; bounded, so a prompt that never ends fails instead of spinning.
    void StartPlaying() {
        game.Init();
        for (int frame = 0; frame < 3000 && game.run.mode != StageRun::Playing; ++frame) {
            frame % 2 == 0 ? devices.keyboard.Press(Key::Space) : devices.keyboard.Release(Key::Space);
            Frame();
        }
        devices.keyboard.ReleaseAll();
        ASSERT_EQ(game.run.mode, StageRun::Playing);
    }
};
