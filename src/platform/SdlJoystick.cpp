// Joystick state is polled (SDL_JoystickUpdate) rather than queued as events, so pad motion
// never crowds the window's one-event-per-frame queue.
#include "platform/SdlJoystick.h"
#include <dirent.h>
#include <SDL/SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int kReadsBetweenChecks = 60;  // two seconds at 30 frames a second

// The joystick and event device nodes, sorted and joined: changes when a pad comes or goes.
std::string InputDevices() {
    std::vector<std::string> names;
    if (DIR* folder = opendir("/dev/input")) {
        while (const dirent* entry = readdir(folder))
            if (std::strncmp(entry->d_name, "js", 2) == 0 || std::strncmp(entry->d_name, "event", 5) == 0)
                names.emplace_back(entry->d_name);
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += name + " ";
    return joined;
}
}  // namespace

SdlJoystick::SdlJoystick() {
    devices = InputDevices();
    Reopen();
}

SdlJoystick::~SdlJoystick() {
    if (pad) SDL_JoystickClose(pad);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlJoystick::Reopen() {
    if (pad) SDL_JoystickClose(pad);
    pad = nullptr;
    // Only a fresh start of the subsystem makes SDL 1.2 count the devices again.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_JoystickEventState(SDL_IGNORE);
    if (SDL_NumJoysticks() > 0) pad = SDL_JoystickOpen(0);
}

void SdlJoystick::Read(JoystickState& state) {
    if (--readsUntilCheck <= 0) {
        readsUntilCheck = kReadsBetweenChecks;
        std::string now = InputDevices();
        if (now != devices) {
            devices = std::move(now);
            Reopen();
        }
    }
    state = JoystickState{};
    if (!pad) return;
    SDL_JoystickUpdate();
    state.connected = true;
    state.name = SDL_JoystickName(SDL_JoystickIndex(pad)) ? SDL_JoystickName(SDL_JoystickIndex(pad)) : "";
    const int axes = std::min(SDL_JoystickNumAxes(pad), static_cast<int>(JoystickState::kAxes));
    for (int axis = 0; axis < axes; ++axis) state.axes[axis] = SDL_JoystickGetAxis(pad, axis);
    const int buttons = std::min(SDL_JoystickNumButtons(pad), static_cast<int>(JoystickState::kButtons));
    for (int button = 0; button < buttons; ++button) state.buttons[button] = SDL_JoystickGetButton(pad, button) != 0;
    if (SDL_JoystickNumHats(pad) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(pad, 0);
        state.hatX = (hat & SDL_HAT_RIGHT) ? 1 : (hat & SDL_HAT_LEFT) ? -1 : 0;
        state.hatY = (hat & SDL_HAT_DOWN) ? 1 : (hat & SDL_HAT_UP) ? -1 : 0;
    }
}
