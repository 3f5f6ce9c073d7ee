// The drawing device the renderer talks to. The real one drives OpenGL in the window's
// context; the headless one records the calls it received so tests can check order and state.
#pragma once
#include <cstdint>

enum class DeviceState { Ready, Lost, ReadyForReset };

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    // Colour is 0xAARRGGBB with the alpha ignored; depth is cleared to 1.
    virtual void Clear(uint32_t colorXrgb) = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // Pixel rectangle counted from the top-left corner of the window.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual DeviceState TestCooperativeLevel() = 0;
};
