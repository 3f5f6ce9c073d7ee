// The game's window and its event queue. The real one is an SDL window with an OpenGL
// context; the headless one has no window at all and lets tests post a quit.
#pragma once
#include <string>

enum class WindowEvent {
    None,         // the queue was empty
    Quit,         // the window was closed or destroyed
    Deactivated,  // iconified: the graphics device reports itself lost
    Activated,    // restored: the graphics device may be reset
    ScreenModeChanged,  // switched between window and full screen (Alt+Enter)
    Other,
};

class Window {
public:
    virtual ~Window() = default;
    // Opens the window with its drawing context. False on failure, with LastError() saying why.
    virtual bool Create(int width, int height, bool fullScreen, const std::string& title,
                        const std::string& iconPath) = 0;
    virtual std::string LastError() const = 0;
    // Takes at most one event from the queue; None when it was empty.
    virtual WindowEvent PollEvent() = 0;
    virtual void HideCursor() = 0;
    // False while the window is iconified.
    virtual bool IsActive() const = 0;
    virtual bool IsFullScreen() const = 0;
    // Switches between a window and full screen at the desktop's own resolution; false when refused.
    virtual bool SetFullScreen(bool on) = 0;
    // Resizes the window (ignored in full screen until it returns to a window); false when refused.
    virtual bool SetWindowSize(int width, int height) = 0;
    // The usable size of the desktop the window is on; 0x0 when unknown.
    virtual void DesktopSize(int& width, int& height) const = 0;
};
