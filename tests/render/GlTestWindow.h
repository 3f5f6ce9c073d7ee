// Test helper: a real window with an OpenGL context (under the test display) and a
// renderer on the real graphics device, plus reading back the frame drawn so far.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <memory>
#include <vector>
#include "common/Matrix4.h"
#include "core/ConfigFile.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlWindow.h"
#include "render/Renderer.h"
#include "render/WorldConnection.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

class GlTestWindow : public ::testing::Test {
protected:
    // Unique per process, so tests running side by side never touch each other's window.
    const std::string title = "Vorpex Render Test " + std::to_string(getpid());

    // The window of the given size with a renderer that fills the whole of it in 3-D. One
    // window serves every test of the program (SDL starts its video once per process); each
    // test sets its size again, which gives it a fresh drawing context.
    void Open(int w, int h) {
        // A busy test display now and then refuses a connection; that is no fault of ours.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        bool created = false;
        for (int attempt = 0; attempt < 5 && !created; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            created = window.Create(w, h, false, title, "graphics/IDI_ICON1.png");
        }
        ASSERT_TRUE(created) << window.LastError();
        width = w;
        height = h;
        renderer = std::make_unique<Renderer>(device);
        renderer->FitScreen(w, h);
        ASSERT_TRUE(renderer->Initialise());
        renderer->SetViewportBlend(0.0f);
        // A presented frame lets the drawing context take up the window's new size.
        renderer->BeginFrame(true);
        renderer->EndFrame();
    }

    // Open, with `world` started on the game's physics settings and tied to the renderer.
    void OpenOnWorld(int w, int h, World& world) {
        Open(w, h);
        if (HasFatalFailure()) return;
        LoadPhysicsConfig(ConfigFile("PHYConfig"));
        ConnectWorldToRenderer(world, *renderer);
        world.Init();
    }

    // A frame of the world pass in the given stage-run mode, read back into `pixels`.
    void DrawWorldFrame(World& world, int mode, int stage = 1) {
        WorldPassInputs inputs;
        inputs.world = &world;
        inputs.mode = mode;
        inputs.stage = stage;
        renderer->BeginFrame(false);
        renderer->Begin3D();
        renderer->DrawWorld(inputs);
        ReadFrame();
    }

    // Reads the frame drawn so far; Pixel then counts rows from the bottom, like the 2-D space.
    void ReadFrame() { ASSERT_TRUE(device.ReadFrame(width, height, pixels)); }
    Rgb Pixel(int x, int yFromBottom) const {
        const uint32_t p = pixels[static_cast<size_t>(height - 1 - yFromBottom) * width + x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    }
    // Where a world point lands in the window, x from the left and y from the bottom.
    void ScreenOf(const Vec3& point, int& x, int& yFromBottom) const {
        const Matrix4 m = renderer->camera.view * renderer->projection;
        const float cx = point.x * m.m[0][0] + point.y * m.m[1][0] + point.z * m.m[2][0] + m.m[3][0];
        const float cy = point.x * m.m[0][1] + point.y * m.m[1][1] + point.z * m.m[2][1] + m.m[3][1];
        const float cw = point.x * m.m[0][3] + point.y * m.m[1][3] + point.z * m.m[2][3] + m.m[3][3];
        const ViewportRect& v = renderer->viewport;
        x = v.x + static_cast<int>((cx / cw + 1.0f) * 0.5f * static_cast<float>(v.width));
        yFromBottom = height - v.y - v.height + static_cast<int>((cy / cw + 1.0f) * 0.5f * static_cast<float>(v.height));
    }
    // The pixel read back where a world point lands.
    Rgb PixelAt(const Vec3& point) const {
        int x, y;
        ScreenOf(point, x, y);
        return Pixel(x, y);
    }

    static SdlWindow& SharedWindow() {
        static SdlWindow* shared = new SdlWindow;
        return *shared;
    }

    SdlWindow& window = SharedWindow();
    GlGraphicsDevice device;
    std::unique_ptr<Renderer> renderer;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
