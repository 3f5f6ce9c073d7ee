// A name typed on a French (AZERTY) keyboard, as SDL reports it: each key's place (where a
// US keyboard has other letters) and then the text the layout made of it. The name must
// reach the high-score table, and come back from its file, as typed.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <cstring>
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "frontend/HighScores.h"
#include "frontend/NameEntry.h"
#include "platform/SdlKeyboard.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
struct FrenchKey {
    SDL_Scancode place;
    const char* text;
};
// "Anna Léa" on AZERTY: A at the US Q, é on the 2 key, Shift for the capital.
constexpr FrenchKey kAnnaLea[] = {{SDL_SCANCODE_Q, "A"},     {SDL_SCANCODE_N, "n"}, {SDL_SCANCODE_N, "n"},
                                  {SDL_SCANCODE_Q, "a"},     {SDL_SCANCODE_SPACE, " "}, {SDL_SCANCODE_L, "L"},
                                  {SDL_SCANCODE_2, "\xC3\xA9"}, {SDL_SCANCODE_Q, "a"}};

void Push(Uint32 type, SDL_Scancode place) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.key.keysym.scancode = place;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushText(const char* text) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}
}  // namespace

TEST(SdlTextInput, ANameTypedOnAFrenchLayoutIsStoredAsTyped) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ScopedWorkingDirectory dir;
    SdlKeyboard keyboard;
    Input input;
    input.Initialise(&keyboard);
    std::string name;
    NameTyping typing;
    auto frame = [&] {
        input.Poll();
        TypeName(name, typing, input);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's queue, emptied each frame
    };
    frame();  // the game reads the keyboard every frame long before a name is due
    for (const FrenchKey& key : kAnnaLea) {
        Push(SDL_KEYDOWN, key.place);
        PushText(key.text);
        frame();
        Push(SDL_KEYUP, key.place);
        frame();
    }
    EXPECT_EQ(name, "Anna L\xC3\xA9" "a");

    HighScoreTable table;
    ASSERT_TRUE(table.TryInsert(5000000, ConfirmedName(name), true));
    ASSERT_TRUE(table.Save("scores.hs"));
    HighScoreTable read;
    read.Load("scores.hs");
    EXPECT_EQ(read.Find("Anna L\xC3\xA9" "a"), 0);
    SDL_Quit();
}
