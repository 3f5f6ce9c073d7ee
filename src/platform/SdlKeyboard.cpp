// Translates SDL 1.2 key symbols into the scan codes the game's key tables use. SDL keeps
// its key state current whenever the window's event queue is pumped.
#include "platform/SdlKeyboard.h"
#include <SDL/SDL.h>
#include <algorithm>
#include <cstring>

namespace {
struct KeyMapping {
    SDLKey sdlKey;
    uint8_t scanCode;
};

constexpr KeyMapping kKeyMappings[] = {
    {SDLK_ESCAPE, 1},     {SDLK_1, 2},          {SDLK_2, 3},          {SDLK_3, 4},
    {SDLK_4, 5},          {SDLK_5, 6},          {SDLK_6, 7},          {SDLK_7, 8},
    {SDLK_8, 9},          {SDLK_9, 10},         {SDLK_0, 11},         {SDLK_MINUS, 12},
    {SDLK_EQUALS, 13},    {SDLK_BACKSPACE, 14}, {SDLK_TAB, 15},       {SDLK_q, 16},
    {SDLK_w, 17},         {SDLK_e, 18},         {SDLK_r, 19},         {SDLK_t, 20},
    {SDLK_y, 21},         {SDLK_u, 22},         {SDLK_i, 23},         {SDLK_o, 24},
    {SDLK_p, 25},         {SDLK_LEFTBRACKET, 26}, {SDLK_RIGHTBRACKET, 27}, {SDLK_RETURN, 28},
    {SDLK_LCTRL, 29},     {SDLK_a, 30},         {SDLK_s, 31},         {SDLK_d, 32},
    {SDLK_f, 33},         {SDLK_g, 34},         {SDLK_h, 35},         {SDLK_j, 36},
    {SDLK_k, 37},         {SDLK_l, 38},         {SDLK_SEMICOLON, 39}, {SDLK_QUOTE, 40},
    {SDLK_BACKQUOTE, 41}, {SDLK_LSHIFT, 42},    {SDLK_BACKSLASH, 43}, {SDLK_z, 44},
    {SDLK_x, 45},         {SDLK_c, 46},         {SDLK_v, 47},         {SDLK_b, 48},
    {SDLK_n, 49},         {SDLK_m, 50},         {SDLK_COMMA, 51},     {SDLK_PERIOD, 52},
    {SDLK_SLASH, 53},     {SDLK_RSHIFT, 54},    {SDLK_KP_MULTIPLY, 55}, {SDLK_LALT, 56},
    {SDLK_SPACE, 57},     {SDLK_CAPSLOCK, 58},  {SDLK_F1, 59},        {SDLK_F2, 60},
    {SDLK_F3, 61},        {SDLK_F4, 62},        {SDLK_F5, 63},        {SDLK_F6, 64},
    {SDLK_F7, 65},        {SDLK_F8, 66},        {SDLK_F9, 67},        {SDLK_F10, 68},
    {SDLK_NUMLOCK, 69},   {SDLK_SCROLLOCK, 70}, {SDLK_KP7, 71},       {SDLK_KP8, 72},
    {SDLK_KP9, 73},       {SDLK_KP_MINUS, 74},  {SDLK_KP4, 75},       {SDLK_KP5, 76},
    {SDLK_KP6, 77},       {SDLK_KP_PLUS, 78},   {SDLK_KP1, 79},       {SDLK_KP2, 80},
    {SDLK_KP3, 81},       {SDLK_KP0, 82},       {SDLK_KP_PERIOD, 83}, {SDLK_F11, 87},
    {SDLK_F12, 88},       {SDLK_KP_EQUALS, 141}, {SDLK_KP_ENTER, 156}, {SDLK_RCTRL, 157},
    {SDLK_KP_DIVIDE, 181}, {SDLK_RALT, 184},    {SDLK_PAUSE, 197},    {SDLK_HOME, 199},
    {SDLK_UP, 200},       {SDLK_PAGEUP, 201},   {SDLK_LEFT, 203},     {SDLK_RIGHT, 205},
    {SDLK_END, 207},      {SDLK_DOWN, 208},     {SDLK_PAGEDOWN, 209}, {SDLK_INSERT, 210},
    {SDLK_DELETE, 211},
};
}  // namespace

namespace {
// Key-down events per key since the last read, and what the last read reported. SDL updates
// its key state while it pumps events, so a press and release within one frame would
// otherwise leave no trace, and two taps within one frame would read as one.
int pressesSinceRead[SDLK_LAST];
bool reportedDown[SDLK_LAST];

// Enter pressed with Alt switches the screen mode and is no key for the game.
bool IsScreenModeKey(SDLKey key, SDLMod modifiers) { return key == SDLK_RETURN && (modifiers & KMOD_ALT); }

int LatchKeyDowns(const SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym < SDLK_LAST &&
        !IsScreenModeKey(event->key.keysym.sym, event->key.keysym.mod))
        pressesSinceRead[event->key.keysym.sym] = std::min(pressesSinceRead[event->key.keysym.sym] + 1, 4);
    return 1;  // every event stays in the queue
}
}  // namespace

SdlKeyboard::SdlKeyboard() {
    std::memset(pressesSinceRead, 0, sizeof pressesSinceRead);
    std::memset(reportedDown, 0, sizeof reportedDown);
}

SdlKeyboard::~SdlKeyboard() { SDL_SetEventFilter(nullptr); }

bool SdlKeyboard::ReadState(uint8_t state[256]) {
    // Starting the video clears the event filter, so it is put in place at every read.
    if (SDL_GetEventFilter() != LatchKeyDowns) SDL_SetEventFilter(LatchKeyDowns);
    SDL_PumpEvents();
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    if (!keys) return false;
    std::memset(state, 0, 256);
    const SDLMod modifiers = SDL_GetModState();
    for (const KeyMapping& mapping : kKeyMappings) {
        const SDLKey key = mapping.sdlKey;
        int& presses = pressesSinceRead[key];
        bool down = false;
        if (presses > 0 && reportedDown[key]) {
            // A new press while the last read still saw the key down: one read up first,
            // so that the press counts on the next read.
            down = false;
        } else {
            down = (key < count && keys[key] && !IsScreenModeKey(key, modifiers)) || presses > 0;
            if (presses > 0) --presses;
        }
        reportedDown[key] = down;
        if (down) state[mapping.scanCode] = 0x80;
    }
    return true;
}
