// The real window: an ordinary decorated, resizable SDL2 window with an OpenGL context,
// centred on the desktop, full screen at the desktop's own resolution on request.
#pragma once
#include "platform/Window.h"

struct SDL_Window;

class SdlWindow : public Window {
public:
    // Starts SDL with no subsystems; the video subsystem starts when the window is created.
    // hidden: never shown, only a drawing context for pictures drawn off screen.
    explicit SdlWindow(bool hidden = false);
    ~SdlWindow() override;
    // A second Create replaces the window and its drawing context with fresh ones.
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
    bool SetVSync(bool on) override;
    int RefreshRate() const override;

private:
    bool StartVideo();
    void Destroy();

    bool hidden;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    // The size the window has when it is not full screen, as asked for last.
    int windowWidth = 0, windowHeight = 0;
    std::string lastError;
};

// Whether the game's window is shown and not left for another one: the graphics device
// reports itself lost while it is not. True while no window is open.
bool SdlWindowIsActive();
