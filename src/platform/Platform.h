// The platform devices handed to the game at start-up: real ones in main, headless ones in tests.
#pragma once

class Window;
class Keyboard;
class GraphicsDevice;
class Clock;
class SoundDevice;

struct Platform {
    Window* window = nullptr;
    Keyboard* keyboard = nullptr;
    GraphicsDevice* graphics = nullptr;
    Clock* clock = nullptr;
    SoundDevice* sound = nullptr;
};
