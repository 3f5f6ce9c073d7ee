// The game's side of the Options and Replays screens: switching the window and resizing the
// picture with it, handing new action keys to the input and the keyboard device (the pad's
// keys), and finding the kept replays.
#include <cstring>
#include "app/Game.h"
#include "app/ReplayCatalogue.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"

bool Game::SetScreen(bool fullScreen, int width, int height) {
    Window* window = platform.window;
    if (!window) return false;
    if (window->IsFullScreen() != fullScreen && !window->SetFullScreen(fullScreen)) return false;
    // In full screen the size waits for the return to a window.
    if (!window->SetWindowSize(width, height) && !fullScreen) return false;
    int desktopWidth = 0, desktopHeight = 0;
    window->DesktopSize(desktopWidth, desktopHeight);
    if (fullScreen)
        renderer.FitScreen(desktopWidth, desktopHeight);
    else
        renderer.FitScreen(width, height);
    return true;
}

void Game::SetReduceFlashing(bool on) { renderer.reduceFlashing = on; }

bool Game::IsFullScreen() const { return platform.window && platform.window->IsFullScreen(); }

void Game::DesktopSize(int& width, int& height) const {
    width = height = 0;
    if (platform.window) platform.window->DesktopSize(width, height);
}

void Game::BindKeys(const uint8_t* actionKeys) {
    std::memcpy(input.actionKeys, actionKeys, ActionCount);
    if (platform.keyboard) platform.keyboard->RebindActionKeys(actionKeys, ActionCount);
}

std::vector<ReplayListing> Game::ListReplays() const { return CatalogueReplays(); }
