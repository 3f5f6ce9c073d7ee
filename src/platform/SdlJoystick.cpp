// Pad state is read straight from SDL each frame rather than queued as events, so pad motion
// never crowds the window's one-event-per-frame queue; only the device events stay on, and
// a watch on them marks when the set of pads must be looked at again.
#include "platform/SdlJoystick.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>

// Gives the game the state of one pad per read. The event watch only raises a flag; Read takes
// that flag, lets FollowDevices bring the list of open pads up to date, asks Leader for one and
// copies its state through the controller or the raw path. Axis and button numbers are copied
// across unchanged, which is why these checks tie both orders together.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == PadAxis::LeftX && SDL_CONTROLLER_AXIS_TRIGGERRIGHT == PadAxis::RightTrigger,
              "the game's pad axes follow SDL's game-controller order");
static_assert(SDL_CONTROLLER_BUTTON_A == PadButton::A && SDL_CONTROLLER_BUTTON_START == PadButton::Start &&
                  SDL_CONTROLLER_BUTTON_DPAD_RIGHT == PadButton::DpadRight,
              "the game's pad buttons follow SDL's game-controller order");

namespace {
constexpr int kReadsBetweenRetries = 30;  // a second at 30 frames a second

// Atomic because SDL may run an event watch on whichever thread adds the event.
std::atomic<bool> devicesChanged{true};

int SDLCALL WatchDevices(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
        devicesChanged = true;
        break;
    default:
        break;
    }
    // SDL ignores what a watch returns; the event goes on to the queue regardless.
    return 1;
}

// Only the device events are wanted; a pad's motion is read directly.
void IgnorePadMotion() {
    // Ignoring these types stops only the events; SDL still updates the state that the getters
    // below return.
    for (Uint32 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP,
                        SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP,
                        SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERTOUCHPADMOTION, SDL_CONTROLLERTOUCHPADUP,
                        SDL_CONTROLLERSENSORUPDATE})
        SDL_EventState(type, SDL_IGNORE);
}

void ReadController(SDL_GameController* pad, JoystickState& state) {
    state.controller = true;
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX && axis < JoystickState::kAxes; ++axis)
        state.axes[axis] = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis));
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX && button < JoystickState::kButtons; ++button)
        state.buttons[button] = SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)) != 0;
    // The D-pad doubles as the hat, with right and down positive. Right wins if both sides are
    // held, and down wins over up.
    state.hatX = state.buttons[PadButton::DpadRight] ? 1 : state.buttons[PadButton::DpadLeft] ? -1 : 0;
    state.hatY = state.buttons[PadButton::DpadDown] ? 1 : state.buttons[PadButton::DpadUp] ? -1 : 0;
    const char* name = SDL_GameControllerName(pad);
    state.name = name ? name : "";
}

void ReadRawJoystick(SDL_Joystick* pad, JoystickState& state) {
    // SDL reports an error as a negative count, which makes the loop run zero times. Axes the
    // device lacks keep the zero state Read began with.
    const int axes = std::min(SDL_JoystickNumAxes(pad), static_cast<int>(JoystickState::kAxes));
    for (int axis = 0; axis < axes; ++axis) state.axes[axis] = SDL_JoystickGetAxis(pad, axis);
    const int buttons = std::min(SDL_JoystickNumButtons(pad), static_cast<int>(JoystickState::kButtons));
    for (int button = 0; button < buttons; ++button) state.buttons[button] = SDL_JoystickGetButton(pad, button) != 0;
    if (SDL_JoystickNumHats(pad) > 0) {
        // Only the first hat counts. Its directions are bits, so a diagonal sets both: right and
        // up together give hatX 1 and hatY -1.
        const Uint8 hat = SDL_JoystickGetHat(pad, 0);
        state.hatX = (hat & SDL_HAT_RIGHT) ? 1 : (hat & SDL_HAT_LEFT) ? -1 : 0;
        state.hatY = (hat & SDL_HAT_DOWN) ? 1 : (hat & SDL_HAT_UP) ? -1 : 0;
    }
    const char* name = SDL_JoystickName(pad);
    state.name = name ? name : "";
}
}  // namespace

SdlJoystick::SdlJoystick(const std::string& mappings) {
    // With started left false, Read reports no pad and the destructor has nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    started = true;
    if (!mappings.empty())
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(mappings.data(), static_cast<int>(mappings.size())), 1);
    IgnorePadMotion();
    SDL_AddEventWatch(WatchDevices, nullptr);
    // Makes the first Read scan for pads that were plugged in before the watch existed.
    devicesChanged = true;
}

SdlJoystick::~SdlJoystick() {
    if (!started) return;
    SDL_DelEventWatch(WatchDevices, nullptr);
    for (const Pad& pad : pads) {
        // A controller owns its joystick, so exactly one of the two is closed.
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        else
            SDL_JoystickClose(pad.joystick);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlJoystick::FollowDevices() {
    // The test closes each departed pad as it marks it for removal; remove_if calls it once per
    // pad and keeps the others in order.
    pads.erase(std::remove_if(pads.begin(), pads.end(),
                              [](const Pad& pad) {
                                  if (SDL_JoystickGetAttached(pad.joystick)) return false;
                                  if (pad.controller)
                                      SDL_GameControllerClose(pad.controller);
                                  else
                                      SDL_JoystickClose(pad.joystick);
                                  return true;
                              }),
               pads.end());
    bool failed = false;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        // Device indexes shift as pads come and go, so the instance id decides whether a pad is
        // already open.
        const int32_t id = SDL_JoystickGetDeviceInstanceID(device);
        if (std::any_of(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; })) continue;
        Pad pad;
        pad.id = id;
        if (SDL_IsGameController(device)) {
            pad.controller = SDL_GameControllerOpen(device);
            pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
        } else {
            pad.joystick = SDL_JoystickOpen(device);
        }
        if (pad.joystick)
            pads.push_back(pad);
        else
            failed = true;
    }
    // One failure starts the countdown; a scan in which everything opened sets it to 0, which
    // turns retrying off.
    readsUntilRetry = failed ? kReadsBetweenRetries : 0;
}

// With a raw joystick first and a controller second, the controller is returned. The pointer goes
// stale once FollowDevices changes the list.
const SdlJoystick::Pad* SdlJoystick::Leader() const {
    for (const Pad& pad : pads)
        if (pad.controller) return &pad;
    return pads.empty() ? nullptr : &pads.front();
}

void SdlJoystick::Read(JoystickState& state) {
    state = JoystickState{};
    if (!started) return;
    // Updating also lets SDL notice devices that came or went, which the watch then marks.
    SDL_GameControllerUpdate();
    // The flag is cleared before the scan, so a change arriving during it is kept for the next
    // read. A countdown of 30 reaches 0 on the 30th read after the failure and scans again; a scan
    // set off by the flag skips the decrement and sets the countdown afresh.
    if (devicesChanged.exchange(false) || (readsUntilRetry > 0 && --readsUntilRetry == 0)) FollowDevices();
    const Pad* pad = Leader();
    // A pad pulled out since the last look reads as gone at once.
    if (!pad || !SDL_JoystickGetAttached(pad->joystick)) return;
    state.connected = true;
    if (pad->controller)
        ReadController(pad->controller, state);
    else
        ReadRawJoystick(pad->joystick, state);
}
