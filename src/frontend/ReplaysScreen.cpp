// The Replays list's order and keys.
#include "frontend/ReplaysScreen.h"
#include <algorithm>
#include <cstdio>
#include "audio/SoundSystem.h"
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/Translation.h"
#include "frontend/FrontEnd.h"

// Both divisions round down: 21765 frames are 725 whole seconds, shown as "12:05".
std::string MinutesSeconds(uint32_t frames) {
    const uint32_t seconds = frames / 30;
    char text[24];
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}

// Replays with equal stamps keep the order they were found in. The selection goes back to 0 even
// for an empty list, where Selected gives null.
void ReplaysScreen::Open(std::vector<ReplayListing> found) {
    listings = std::move(found);
    std::stable_sort(listings.begin(), listings.end(),
                     [](const ReplayListing& a, const ReplayListing& b) { return a.stamp > b.stamp; });
    selected = 0;
    message.clear();
}

const ReplayListing* ReplaysScreen::Selected() const {
    return selected >= 0 && selected < static_cast<int>(listings.size()) ? &listings[selected] : nullptr;
}

ReplaysScreen::Outcome ReplaysScreen::Update(const Input& input, SoundSystem& sound, bool watching) {
    if (input.KeyPressed(Key::Escape) || input.ActionPressed(ActionExit)) return Leave;
    const int count = static_cast<int>(listings.size());
    const bool up = input.KeyPressed(Key::Up) || input.ActionPressed(ActionMoveUp);
    const bool down = input.KeyPressed(Key::Down) || input.ActionPressed(ActionMoveDown);
    // What the list holds is the player's, not the game's: the keys do the same to the game
    // (one swish, which draws from the generator) however many replays it holds.
    if (up || down) {
        // Up adds count - 1 instead of taking 1 away, as the remainder of a negative number would
        // be negative: among 5, up from 0 gives 4. The count test also avoids a remainder by zero.
        if (count > 1) selected = (selected + (up ? count - 1 : 1)) % count;
        message.clear();
        sound.PlayEffect(SoundEffect::MenuSwish);
    }
    const bool video = input.KeyPressed(Key::V);
    if (!ConfirmPressed(input) && !video) return Stay;
    const ReplayListing* chosen = Selected();
    if (!chosen) return Stay;
    // Tested before watching, so the reason is shown even while another replay plays.
    if (!chosen->playable) {
        message = TrFormat("This replay cannot be played: %s", {chosen->problem});
        return Stay;
    }
    if (watching) return Stay;
    // V wins when it is pressed together with a confirm key.
    return video ? SaveVideo : Watch;
}
