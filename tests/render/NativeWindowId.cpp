/*
 * Asks SDL for the current GL window's native handle and returns it as decimal text.
 */
#include "NativeWindowId.h"
#include <SDL.h>
#include <SDL_syswm.h>

std::string CurrentX11WindowId() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    // SDL reads this version first and fails the query if it is unset.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return std::to_string(info.info.x11.window);
}
