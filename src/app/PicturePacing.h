// How often pictures are drawn. The game's frames keep their fixed rhythm; pictures come
// as often as the screen refreshes or the player's cap allows, and those drawn between two
// game frames show the world part of the way from one to the next.
#pragma once
#include <cstdint>

class Clock;
struct FrameClock;

// Pictures a second: the player's cap when set, else the screen's refresh while vsync is
// on, else 0 for as many as the machine can draw.
int PicturesPerSecond(int maxFps, bool vsync, int refreshRate);

class PicturePacing {
public:
    explicit PicturePacing(int picturesPerSecond) : perSecond(picturesPerSecond) {}

    // More pictures than game frames: pictures are drawn between game frames. At the game's
    // own rate or below there is nothing to place in between, and each picture shows the
    // newest game frame exactly.
    bool Between() const { return perSecond == 0 || perSecond > 30; }
    // After game frames: their picture is due. Below the game's own rate only every few
    // frames get one, as many a second as asked for.
    bool FramePictureDue(Clock& clock) const;
    // Waits until the next picture is due; false, without waiting for it, when the next game
    // frame is due first.
    bool WaitForPicture(Clock& clock, const FrameClock& frames);
    // A picture was just drawn: the next one is due one interval later. Two pictures are
    // never drawn in the same millisecond, since they could not differ.
    void Drawn(Clock& clock);

private:
    int perSecond;
    uint32_t nextPicture = 0;
    int remainder = 0;
};
