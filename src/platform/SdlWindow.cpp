// SDL2 window with an OpenGL context. One event is taken per call so that a burst of
// events is worked off over several frames, as the main loop expects; the pointer's events
// are switched off, since the game has no use for them and they would crowd the queue.
#include "platform/SdlWindow.h"
#include <malloc.h>
#include <cstdlib>
#include <SDL2/SDL.h>
#include "platform/ImageFile.h"

namespace {
// The window counts as active while it is neither minimised nor left for another window.
// Focus only counts once the window has had it: without a window manager X may never hand
// it over, and such a window must still play.
struct ActiveState {
    bool minimised = false;
    bool everFocused = false;
    bool focusLeft = false;
    bool Active() const { return !minimised && !focusLeft; }
} activeState;

const char* EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

void SetIcon(SDL_Window* window, const std::string& path) {
    ImageData icon;
    if (!LoadImageFile(path, icon)) return;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                  icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

void IgnorePointer() {
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                        SDL_FINGERUP, SDL_FINGERMOTION, SDL_TEXTINPUT, SDL_TEXTEDITING})
        SDL_EventState(type, SDL_IGNORE);
}
}  // namespace

bool SdlWindowIsActive() { return activeState.Active(); }

SdlWindow::SdlWindow(bool hidden) : hidden(hidden) { SDL_Init(0); }

SdlWindow::~SdlWindow() {
    Destroy();
    SDL_Quit();
}

// Never lets SDL fall back on a driver the player did not ask for: without a display named
// the one line saying so is worth more than a console taken over or a text-mode screen.
bool SdlWindow::StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* driver = EnvironmentValue("SDL_VIDEODRIVER");
    const char* x11 = EnvironmentValue("DISPLAY");
    const char* wayland = EnvironmentValue("WAYLAND_DISPLAY");
    if (!driver && !x11 && !wayland) {
        lastError = "no display named (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    // Left to itself SDL would go on to a driver that draws nowhere when the display refuses.
    if (!driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    // A busy display server now and then refuses a connection it would take a moment later.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt >= 5) {
            const std::string name = driver ? std::string("driver ") + driver
                                            : std::string("display ") + (x11 ? x11 : wayland);
            lastError = "the " + name + " refused the connection: " + SDL_GetError();
            return false;
        }
        SDL_Delay(200 * attempt);
    }
    return true;
}

void SdlWindow::Destroy() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

bool SdlWindow::Create(int width, int height, bool fullScreen, const std::string& title,
                       const std::string& iconPath) {
    Destroy();
    if (!StartVideo()) return false;
    // A software OpenGL presents each frame through a window-sized buffer it allocates and
    // frees again; with the heap trimmed after every free those pages are faulted in anew
    // each frame, a fifth of the frame time. Keeping freed memory mapped avoids that.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | (hidden ? SDL_WINDOW_HIDDEN : 0);
    windowWidth = width;
    windowHeight = height;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        lastError = std::string("no OpenGL window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        lastError = std::string("no OpenGL: ") + SDL_GetError();
        Destroy();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SetIcon(window, iconPath);
    IgnorePointer();
    activeState = ActiveState{};
    return true;
}

WindowEvent SdlWindow::PollEvent() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return WindowEvent::None;
    const bool wasActive = activeState.Active();
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent::Quit;
    case SDL_KEYDOWN:
        // Alt+Enter switches between window and full screen; the context, its textures and
        // the game all carry on, and the picture takes up the new size.
        if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) &&
            !event.key.repeat && SetFullScreen(!IsFullScreen()))
            return WindowEvent::ScreenModeChanged;
        return WindowEvent::Other;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: activeState.minimised = true; break;
        // A window brought back counts as active even where nothing hands it the focus again.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: activeState.minimised = activeState.focusLeft = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            activeState.everFocused = true;
            activeState.focusLeft = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: activeState.focusLeft = activeState.everFocused; break;
        default: break;
        }
        if (wasActive != activeState.Active())
            return activeState.Active() ? WindowEvent::Activated : WindowEvent::Deactivated;
        return WindowEvent::Other;
    default:
        return WindowEvent::Other;
    }
}

void SdlWindow::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

bool SdlWindow::IsFullScreen() const { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN); }

bool SdlWindow::IsActive() const { return activeState.Active(); }

bool SdlWindow::SetFullScreen(bool on) {
    if (!window || SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Back from full screen the window takes the size asked for, centred, rather than
    // whatever size and place the window system last had for it.
    if (!on) {
        SDL_SetWindowSize(window, windowWidth, windowHeight);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

bool SdlWindow::SetWindowSize(int width, int height) {
    if (!window || width <= 0 || height <= 0) return false;
    windowWidth = width;
    windowHeight = height;
    SDL_SetWindowSize(window, width, height);
    return true;
}

void SdlWindow::DesktopSize(int& width, int& height) const {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0)
        bounds = SDL_Rect{0, 0, 0, 0};
    width = bounds.w;
    height = bounds.h;
}

bool SdlWindow::SetVSync(bool on) { return context && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}
