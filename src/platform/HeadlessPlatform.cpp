// Behaviour of the headless devices that is more than a field assignment.
#include "platform/HeadlessPlatform.h"
#include <cstdio>
#include <cstring>

WindowEvent HeadlessWindow::PollEvent() {
    if (pending.empty()) return WindowEvent::None;
    WindowEvent event = pending.front();
    pending.erase(pending.begin());
    return event;
}

bool ScriptedKeyboard::Acquire() {
    ++acquireCount;
    acquired = !failReads;
    return acquired;
}

bool ScriptedKeyboard::ReadState(uint8_t state[256]) {
    if (failReads) return false;
    std::memcpy(state, keys.data(), 256);
    return true;
}

void RecordingGraphicsDevice::Clear(uint32_t colorXrgb) {
    char text[32];
    std::snprintf(text, sizeof text, "Clear %06X", colorXrgb & 0xffffff);
    calls.push_back(text);
}

void RecordingGraphicsDevice::SetViewport(int x, int y, int width, int height) {
    char text[64];
    std::snprintf(text, sizeof text, "SetViewport %d %d %d %d", x, y, width, height);
    calls.push_back(text);
}
