// The viewer's passes: one picture every 33 ms of the real clock, and as many game frames
// in it as the speed asks, the frames beyond the first hurried through on the playback clock.
#include "app/ReplayViewer.h"
#include <algorithm>
#include <cstring>
#include "app/Game.h"
#include "app/ReplayStart.h"
#include "core/KeyCodes.h"
#include "core/Log.h"
#include "core/Translation.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"

namespace {
// Game frames a pass runs at each speed, in quarters.
constexpr int kQuarters[] = {1, 2, 4, 8, 16, 32};
// Translated where they are drawn, the fractions with the language's decimal mark.
constexpr const char* kSpeedNames[] = {N_("x0.25"), N_("x0.5"), "", "x2", "x4", "x8"};
constexpr int kSpeeds = sizeof kQuarters / sizeof kQuarters[0];
constexpr int kNormalSpeed = 2;
// The viewer's band, as a share of the window's height.
constexpr float kBandShare = 0.06f;
// How often a jump shows how far it has come, in real milliseconds.
constexpr uint32_t kJumpPictureMs = 100;
}  // namespace

ReplayViewer::ReplayViewer(const Platform& devices, const Replay& replay)
    : platform(devices), replay(replay), clock(*devices.clock), speed(kNormalSpeed) {
    Restart();
}

ReplayViewer::~ReplayViewer() {
    if (game) game->Shutdown();
}

uint32_t ReplayViewer::Position() const { return player->Reads(); }

float ReplayViewer::Progress() const {
    const uint32_t length = replay.frames - replay.runStart;
    const uint32_t at = Position() > replay.runStart ? Position() - replay.runStart : 0;
    return length ? static_cast<float>(at) / static_cast<float>(length) : 1.0f;
}

void ReplayViewer::Restart() {
    if (game) game->Shutdown();
    game.reset();
    player = std::make_unique<ReplayKeyboard>(replay);
    Platform devices = platform;
    devices.keyboard = player.get();
    devices.clock = &clock;
    game = std::make_unique<Game>(devices);
    game->renderer.bandShare = kBandShare;
    BeginPlayback(*game, replay);
    bar.ended = false;
    startDiverged = false;
    // A run's replay is shown from the run's own first frame.
    RunUndrawnTo(replay.runStart);
}

void ReplayViewer::StepFrame() {
    game->Update();
    if (replay.IsRun() && Position() == replay.runStart && !AtRunStartAsRecorded(*game, replay)) startDiverged = true;
    if (!bar.ended && (player->Finished() || game->quit)) {
        bar.ended = true;
        bar.asRecorded = !startDiverged && EndNow(*game, Position()) == replay.end;
        WriteLog(bar.asRecorded ? "The replay ended as recorded" : "The replay did not end as recorded");
    }
}

void ReplayViewer::RunUndrawnTo(uint32_t read) {
    Window& window = *platform.window;
    uint32_t lastPicture = platform.clock->Ticks();
    bar.jumping = true;
    while (Position() < read && !bar.ended && !closed) {
        clock.Skip(FrameClock::kFrameMs);
        StepFrame();
        if (platform.clock->Ticks() - lastPicture >= kJumpPictureMs) {
            closed = window.PollEvent() == WindowEvent::Quit;
            Draw();
            lastPicture = platform.clock->Ticks();
        }
    }
    bar.jumping = false;
}

void ReplayViewer::TogglePause() {
    if (!bar.ended) bar.paused = !bar.paused;
}

void ReplayViewer::ChangeSpeed(int steps) {
    speed = std::clamp(speed + steps, 0, kSpeeds - 1);
    quarters = 0;
}

void ReplayViewer::StepOneFrame() {
    if (bar.paused && !bar.ended) StepFrame();
}

void ReplayViewer::Jump(int frames) {
    const uint32_t at = Position();
    if (frames < 0) {
        const uint32_t back = static_cast<uint32_t>(-frames);
        const uint32_t target = std::max(replay.runStart, at > back ? at - back : 0);
        Restart();
        RunUndrawnTo(target);
    } else {
        RunUndrawnTo(std::min(replay.frames, at + static_cast<uint32_t>(frames)));
    }
}

void ReplayViewer::Pass() {
    if (bar.ended || bar.paused) return;
    quarters += kQuarters[speed];
    for (int i = 0; quarters >= 4 && !bar.ended; ++i, quarters -= 4) {
        // The first frame waits for its time on the real clock; the rest are hurried.
        if (i > 0) clock.Skip(FrameClock::kFrameMs);
        StepFrame();
    }
}

void ReplayViewer::Draw() {
    bar.progress = Progress();
    bar.speed = kSpeedNames[speed];
    game->playback = bar;
    game->Render();
}

bool ReplayViewer::Run(FrameStatistics& shown) {
    Keyboard& controls = *platform.keyboard;
    Window& window = *platform.window;
    uint8_t keys[256] = {}, before[256] = {};
    while (!closed) {
        if (window.PollEvent() == WindowEvent::Quit) {
            closed = true;
            break;
        }
        if (!controls.ReadState(keys)) std::memset(keys, 0, sizeof keys);
        auto pressed = [&](int key) { return keys[key] && !before[key]; };
        game->screenshotAsked = pressed(Key::F11);
        const bool escape = pressed(Key::Escape);
        if (pressed(Key::Space)) TogglePause();
        if (pressed(Key::Up)) ChangeSpeed(1);
        if (pressed(Key::Down)) ChangeSpeed(-1);
        if (pressed(Key::Enter)) StepOneFrame();
        // Page Up and Page Down are also the pad's shoulders.
        const bool back = pressed(Key::Left) || pressed(Key::PageUp);
        const bool forward = pressed(Key::Right) || pressed(Key::PageDown);
        std::memcpy(before, keys, sizeof keys);
        if (escape) break;
        const uint32_t was = Position();
        if (back || forward) {
            Jump(back ? -static_cast<int>(kJumpFrames) : static_cast<int>(kJumpFrames));
        } else {
            Pass();
        }
        game->statistics.Refresh(game->frameClock.frameMs, 1, game->BoxesForStatistics());
        shown = game->statistics;
        Draw();
        // No frame ran: the pass still takes its 33 ms.
        if (Position() == was) platform.clock->Sleep(FrameClock::kFrameMs);
    }
    return !closed;
}
