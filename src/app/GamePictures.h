// The game's pictures as the main loop draws them: paced apart from the game frames,
// placed between the last two game frames, counted for the overlay, and a picture that
// took over twice the screen's refresh interval noted in the slow log.
#pragma once
#include <cstdint>
#include "app/PicturePacing.h"
#include "render/InBetweenFrames.h"

class Game;

class GamePictures {
public:
    // perSecond as PicturesPerSecond gives it; refreshRate 0 when the screen does not say.
    GamePictures(Game& game, int perSecond, int refreshRate);

    bool Between() const { return pacing.Between(); }
    // True when a further picture of the same game frame is due before the next game frame.
    bool WaitForNext();
    // Before each game frame: where things stand, to draw from.
    void Remember();
    // After game frames: their picture is due (below 30 pictures a second, not every time).
    bool FramePictureDue();
    // The newest game frame's picture (again: a further one of the same frame).
    void Draw(bool again);

private:
    Game& game;
    PicturePacing pacing;
    InBetweenFrames blend;
    uint32_t refreshMs;
};
