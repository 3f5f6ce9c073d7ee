// SDL millisecond timer and sleep.
#include "platform/SdlClock.h"
#include <SDL2/SDL.h>

uint32_t SdlClock::Ticks() { return SDL_GetTicks(); }
void SdlClock::Sleep(uint32_t ms) { SDL_Delay(ms); }
