// SDL 1.2 window with an OpenGL context. One event is taken per call so that a burst of
// events is worked off over several frames, as the main loop expects.
#include "platform/SdlWindow.h"
#include <malloc.h>
#include <cstdlib>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

SdlWindow::SdlWindow() { SDL_Init(0); }

SdlWindow::~SdlWindow() { SDL_Quit(); }

bool SdlWindow::Create(int width, int height, bool fullScreen, const std::string& title,
                       const std::string& iconPath) {
    // A busy display server now and then refuses a connection it would take a moment later.
    // Without a display named at all there is nothing to wait for.
    const char* display = std::getenv("DISPLAY");
    const int attempts = display && *display ? 5 : 1;
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt >= attempts) {
            lastError = SDL_GetError();
            return false;
        }
        SDL_Delay(200 * attempt);
    }
    SDL_WM_SetCaption(title.c_str(), title.c_str());
    // The icon must be set before the video mode to take effect.
    if (SDL_Surface* icon = IMG_Load(iconPath.c_str())) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    // A software OpenGL presents each frame through a window-sized buffer it allocates and
    // frees again; with the heap trimmed after every free those pages are faulted in anew
    // each frame, a fifth of the frame time. Keeping freed memory mapped avoids that.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    Uint32 flags = SDL_OPENGL | (fullScreen ? SDL_FULLSCREEN : SDL_NOFRAME);
    if (!SDL_SetVideoMode(width, height, 0, flags)) {
        lastError = SDL_GetError();
        return false;
    }
    return true;
}

WindowEvent SdlWindow::PollEvent() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return WindowEvent::None;
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent::Quit;
    case SDL_KEYDOWN:
        // Alt+Enter switches between window and full screen. SDL 1.2 on X11 does this in
        // place, so the OpenGL context, its textures and the game all carry on; the picture
        // keeps its size and the 2-D space its 1024x768 units.
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) &&
            SDL_WM_ToggleFullScreen(SDL_GetVideoSurface()))
            return WindowEvent::ScreenModeChanged;
        return WindowEvent::Other;
    case SDL_ACTIVEEVENT:
        if (event.active.state & SDL_APPACTIVE)
            return event.active.gain ? WindowEvent::Activated : WindowEvent::Deactivated;
        return WindowEvent::Other;
    default:
        return WindowEvent::Other;
    }
}

void SdlWindow::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

bool SdlWindow::IsFullScreen() const {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return screen && (screen->flags & SDL_FULLSCREEN);
}

bool SdlWindow::IsActive() const { return (SDL_GetAppState() & SDL_APPACTIVE) != 0; }

// SDL 1.2 can only toggle in place and cannot resize an OpenGL window without losing its
// context, so these refuse what they cannot do.
bool SdlWindow::SetFullScreen(bool on) {
    if (on == IsFullScreen()) return true;
    return SDL_WM_ToggleFullScreen(SDL_GetVideoSurface()) != 0;
}

bool SdlWindow::SetWindowSize(int, int) { return false; }

void SdlWindow::DesktopSize(int& width, int& height) const { width = height = 0; }
