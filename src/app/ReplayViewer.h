// A replay watched in the game's window, steered by the player's keys: Space pauses, Enter
// then steps one frame; Up and Down change the speed from x0.25 to x8; Left and Right (also
// Page Up and Page Down, which the pad's shoulders hold) jump 10 seconds back or forward;
// F11 takes a screenshot; Escape goes back. A jump runs the game frames up to its target
// without drawing them (going back, from the replay's start), so it lands on the exact
// frame, and the verdict at the end holds however the player got there.
#pragma once
#include <cstdint>
#include <memory>
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "frontend/PlaybackBar.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

class Game;
struct FrameStatistics;

// A clock a replay can be hurried through: time skipped on it counts as waited.
class PlaybackClock : public Clock {
public:
    explicit PlaybackClock(Clock& real) : real(real) {}
    uint32_t Ticks() override { return real.Ticks() + skipped; }
    void Sleep(uint32_t ms) override { real.Sleep(ms); }
    void Skip(uint32_t ms) { skipped += ms; }

private:
    Clock& real;
    uint32_t skipped = 0;
};

class ReplayViewer {
public:
    // Game frames a jump covers: 10 seconds.
    static constexpr uint32_t kJumpFrames = 300;

    // platform: the player's devices; its keyboard steers the viewer. The replay's settings
    // must be pinned for as long as the viewer lives.
    ReplayViewer(const Platform& platform, const Replay& replay);
    ~ReplayViewer();

    // Shows the replay until Escape; false when the window was closed meanwhile.
    bool Run(FrameStatistics& shown);

    // Steering, as the keys do it.
    void TogglePause();
    void ChangeSpeed(int steps);
    void StepOneFrame();
    // Back (negative) or forward by this many frames, as far as the replay goes either way.
    void Jump(int frames);
    // Runs the game frames due in one pass of 33 ms at the chosen speed.
    void Pass();

    // The frame reached, with the viewer's band under it.
    void Draw();
    // Key reads played so far, counted from the replay's first.
    uint32_t Position() const;
    const PlaybackBar& Bar() const { return bar; }
    const Game& Shown() const { return *game; }
    // The window was closed during a jump.
    bool Closed() const { return closed; }

private:
    void Restart();
    void RunUndrawnTo(uint32_t read);
    void StepFrame();
    float Progress() const;

    Platform platform;
    const Replay& replay;
    PlaybackClock clock;
    std::unique_ptr<ReplayKeyboard> player;
    std::unique_ptr<Game> game;
    PlaybackBar bar;
    int speed;        // index into the speeds, x1 at first
    int quarters = 0;  // quarter frames owed at a slow speed
    bool startDiverged = false, closed = false;
};
