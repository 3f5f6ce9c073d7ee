// The real pad layer, fed by SDL's virtual joysticks: a game controller reports its buttons
// in the layout's order whatever its own numbering, pads come and go mid-play and a pulled
// pad is released at once, the first controller leads, and a joystick with no known layout
// is used by its raw numbers only while no controller is there.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "platform/SdlJoystick.h"

namespace {
class VirtualPad {
public:
    // A controller with only the buttons of buttonMask (in the layout's order), or a raw joystick.
    VirtualPad(const char* name, bool controller, Uint32 buttonMask = 0) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 6;
        desc.nbuttons = 8;
        desc.nhats = controller ? 0 : 1;
        desc.button_mask = buttonMask;
        desc.name = name;
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        handle = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        id = handle ? SDL_JoystickInstanceID(handle) : -1;
    }
    ~VirtualPad() { Pull(); }
    bool Attached() const { return handle != nullptr; }
    void Press(int button) { SDL_JoystickSetVirtualButton(handle, button, 1); }
    void Lean(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(handle, axis, value); }
    void Pull() {
        if (!handle) return;
        SDL_JoystickClose(handle);
        handle = nullptr;
        for (int device = 0; device < SDL_NumJoysticks(); ++device)
            if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }

private:
    SDL_Joystick* handle = nullptr;
    SDL_JoystickID id = -1;
};

JoystickState Read(SdlJoystick& pads) {
    JoystickState state;
    pads.Read(state);
    return state;
}
}  // namespace

TEST(SdlJoystick, ControllersLeadByLayoutAndPadsComeAndGoMidPlay) {
    SdlJoystick pads("");
    EXPECT_FALSE(Read(pads).connected);

    VirtualPad stick("Test Stick", false);
    ASSERT_TRUE(stick.Attached()) << SDL_GetError();
    stick.Press(3);
    JoystickState state = Read(pads);
    EXPECT_TRUE(state.connected);
    EXPECT_FALSE(state.controller);
    EXPECT_TRUE(state.buttons[3]);
    EXPECT_EQ(state.name, "Test Stick");

    // This pad has no Back or Guide button, so its own button 4 is the layout's Start.
    const Uint32 faceAndStart = 1u << SDL_CONTROLLER_BUTTON_A | 1u << SDL_CONTROLLER_BUTTON_B |
                                1u << SDL_CONTROLLER_BUTTON_X | 1u << SDL_CONTROLLER_BUTTON_Y |
                                1u << SDL_CONTROLLER_BUTTON_START;
    VirtualPad controller("Test Controller", true, faceAndStart);
    ASSERT_TRUE(controller.Attached()) << SDL_GetError();
    controller.Press(4);
    controller.Lean(SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    state = Read(pads);
    EXPECT_TRUE(state.controller) << "a controller arriving takes the lead from a raw joystick";
    EXPECT_EQ(state.name, "Test Controller");
    EXPECT_TRUE(state.buttons[PadButton::Start]);
    EXPECT_FALSE(state.buttons[4]);
    EXPECT_EQ(state.axes[PadAxis::RightX], -20000);

    VirtualPad second("Second Controller", true);
    ASSERT_TRUE(second.Attached());
    EXPECT_EQ(Read(pads).name, "Test Controller") << "the first controller plugged in keeps the lead";

    controller.Pull();
    state = Read(pads);
    EXPECT_EQ(state.name, "Second Controller");
    EXPECT_FALSE(state.buttons[PadButton::Start]) << "nothing of the pulled pad stays held";

    second.Pull();
    state = Read(pads);
    EXPECT_FALSE(state.controller);
    EXPECT_EQ(state.name, "Test Stick");

    stick.Pull();
    EXPECT_FALSE(Read(pads).connected);
}
