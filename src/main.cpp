// Entry point of Vorpex Box: the real platform devices, the game, and the process frame.
#include <ctime>
#include "app/Application.h"
#include "app/Game.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/OpenAlSoundDevice.h"
#include "platform/SdlClock.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlWindow.h"

int main() {
    SdlWindow window;
    SdlKeyboard keyboard;
    GlGraphicsDevice graphics;
    SdlClock clock;
    OpenAlSoundDevice sound;
    Game game(Platform{&window, &keyboard, &graphics, &clock, &sound});
    return RunApplication(game, static_cast<unsigned int>(std::time(nullptr)));
}
