// The real window: SDL 1.2 with an OpenGL context, no frame, cursor hidden on request.
#pragma once
#include "platform/Window.h"

class SdlWindow : public Window {
public:
    // Starts SDL with no subsystems; the video subsystem starts when the window is created.
    SdlWindow();
    ~SdlWindow() override;
    bool Create(int width, int height, bool fullScreen, const std::string& title,
                const std::string& iconPath) override;
    std::string LastError() const override { return lastError; }
    WindowEvent PollEvent() override;
    void HideCursor() override;
    bool IsActive() const override;
    bool IsFullScreen() const override;
    bool SetFullScreen(bool on) override;
    bool SetWindowSize(int width, int height) override;
    void DesktopSize(int& width, int& height) const override;

private:
    std::string lastError;
};
