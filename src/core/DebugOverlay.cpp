// Debug message list, statistics and their drawing.
#include "core/DebugOverlay.h"
#include <cstdio>

// Collects short-lived messages and pointers to live values, and hands both to the caller's text
// function in Draw. A message carries its own text and a countdown that Draw lowers. A statistic
// holds only an address, read anew through FormatStat at each Draw, so a registered value must
// outlive its entry or Reset must come first.
DebugOverlay debugOverlay;

namespace {
constexpr size_t kMaxMessages = 5;
constexpr int kMessageFrames = 300;
}  // namespace

void DebugOverlay::AddMessage(const std::string& text) {
    messages.push_front({text, kMessageFrames});
    // A sixth message drops the oldest, whatever frames it has left.
    if (messages.size() > kMaxMessages) messages.pop_back();
}

void DebugOverlay::RegisterStat(const std::string& name, StatKind kind, const void* value) {
    statistics.push_front({name, kind, value});
}

std::string DebugOverlay::FormatStat(const Statistic& statistic) {
    char value[64];
    switch (statistic.kind) {
    case Integer:
        std::snprintf(value, sizeof value, "%i", *static_cast<const int*>(statistic.value));
        break;
    case Real:
        std::snprintf(value, sizeof value, "%4.3f", *static_cast<const float*>(statistic.value));
        break;
    case Text:
        // Joined directly, so a long text is not cut to the 64-byte buffer the numbers use.
        return statistic.name + " : " + *static_cast<const std::string*>(statistic.value);
    }
    return statistic.name + " : " + value;
}

void DebugOverlay::Draw(const DrawTextFunction& drawText) {
    float y = 10.0f;
    for (auto it = messages.begin(); it != messages.end();) {
        drawText(0, it->text, 0.35f, 10.0f, y, 255, 255, 255, 255);
        y += 20.0f;
        // Lowered after drawing: a message with 1 frame left is shown once more, then erased.
        if (--it->framesLeft <= 0)
            it = messages.erase(it);
        else
            ++it;
    }
    y = 10.0f;
    for (const Statistic& statistic : statistics) {
        drawText(0, FormatStat(statistic), 0.4f, 450.0f, y, 255, 255, 255, 255);
        y += 16.0f;
    }
}

void DebugOverlay::Reset() {
    messages.clear();
    statistics.clear();
}
