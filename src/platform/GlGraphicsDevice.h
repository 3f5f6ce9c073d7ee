// The real drawing device: OpenGL (compatibility profile) in the SDL window's context.
#pragma once
#include "platform/GraphicsDevice.h"

class GlGraphicsDevice : public GraphicsDevice {
public:
    void Clear(uint32_t colorXrgb) override;
    void BeginScene() override {}
    void EndScene() override {}
    void Present() override;
    void SetViewport(int x, int y, int width, int height) override;
    DeviceState TestCooperativeLevel() override;
};
