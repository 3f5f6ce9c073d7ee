// The real gamepad: SDL2's game controllers, with SDL's own layout database, the
// SDL_GAMECONTROLLERCONFIG variable and a player's extra database file. Pads come and go by
// SDL's device events; the first pad plugged in leads, and a joystick SDL has no layout for is
// used, by its raw numbers, only while no game controller is there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Joystick.h"

struct _SDL_GameController;
struct _SDL_Joystick;

class SdlJoystick : public Joystick {
public:
    // Takes extra pad layouts, the text of a file in SDL's gamecontrollerdb.txt format.
    explicit SdlJoystick(const std::string& mappings);
    ~SdlJoystick() override;
    void Read(JoystickState& state) override;

private:
    struct Pad {
        int32_t id = -1;  // SDL's instance id, unique while the process runs
        _SDL_GameController* controller = nullptr;
        _SDL_Joystick* joystick = nullptr;  // the controller's own, or the raw device
    };
    // Closes the pads that went and opens the ones that came, keeping the order of arrival.
    void FollowDevices();
    const Pad* Leader() const;

    std::vector<Pad> pads;
    bool started = false;
    int readsUntilRetry = 0;  // a device that would not open is tried again after this many reads
};
