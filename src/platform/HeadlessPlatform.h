// Headless stand-ins for every platform device: no window, a scripted keyboard, a graphics
// device that records its calls and a manual clock. Tests drive the real game through them.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "platform/Clock.h"
#include "platform/GraphicsDevice.h"
#include "platform/HeadlessSoundDevice.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/Window.h"

class HeadlessWindow : public Window {
public:
    bool Create(int, int, bool, const std::string&, const std::string&) override { return !failCreate; }
    std::string LastError() const override { return failCreate ? "no display" : ""; }
    WindowEvent PollEvent() override;
    void HideCursor() override { cursorHidden = true; }
    bool IsActive() const override { return active; }
    // Queues an event that a later PollEvent hands out, oldest first.
    void Post(WindowEvent event) { pending.push_back(event); }

    bool failCreate = false;
    bool cursorHidden = false;
    bool active = true;
    std::vector<WindowEvent> pending;
};

class ScriptedKeyboard : public Keyboard {
public:
    bool Acquire() override;
    void Unacquire() override { acquired = false; }
    // Copies the scripted state; fails (leaving state alone) while failReads is set.
    bool ReadState(uint8_t state[256]) override;
    void Press(int scanCode) { keys[scanCode] = 0x80; }
    void Release(int scanCode) { keys[scanCode] = 0; }
    void ReleaseAll() { keys.fill(0); }

    std::array<uint8_t, 256> keys{};
    bool failReads = false;
    bool acquired = false;
    int acquireCount = 0;
};

class RecordingGraphicsDevice : public GraphicsDevice {
public:
    void Clear(uint32_t colorXrgb) override;
    void BeginScene() override { calls.push_back("BeginScene"); }
    void EndScene() override { calls.push_back("EndScene"); }
    void Present() override { calls.push_back("Present"); }
    void SetViewport(int x, int y, int width, int height) override;
    DeviceState TestCooperativeLevel() override { return state; }

    std::vector<std::string> calls;
    DeviceState state = DeviceState::Ready;
};

class ManualClock : public Clock {
public:
    uint32_t Ticks() override { return now; }
    // Advances the clock instead of waiting; a zero-length wait still moves it by one
    // millisecond so that a frame wait always finishes.
    void Sleep(uint32_t ms) override { now += ms > 0 ? ms : 1; }
    void Advance(uint32_t ms) { now += ms; }

    uint32_t now = 0;
};

// Owns one of each headless device and exposes them as a Platform.
struct HeadlessPlatform {
    HeadlessWindow window;
    ScriptedKeyboard keyboard;
    RecordingGraphicsDevice graphics;
    ManualClock clock;
    RecordingSoundDevice sound;

    Platform Devices() { return Platform{&window, &keyboard, &graphics, &clock, &sound}; }
};
