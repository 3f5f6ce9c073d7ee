// The front end: which screen owns the display (logos, menus, pause, interstitial, high
// scores, credits). It reads UIConfig when constructed; with UseUI off the game goes
// straight into play and no menu is ever shown.
#pragma once
#include <string>

class Game;

enum FrontState {
    Logo1 = 1, Logo2, MainMenu, InGame, PauseMenu, Interstitial, HighScores, Credits, Quitting
};

class FrontEnd {
public:
    FrontEnd();

    // Game start-up: the first logo, or play at once when the menus are off.
    void Start(Game& game);
    // Sets state, step 1 and frame count 0, then runs the state's entry work.
    void EnterState(Game& game, FrontState newState);
    void Update(Game& game);

    FrontState state = Logo1;
    int step = 1;
    int frameCount = 0;
    bool useUI = false;
    std::string upperText, lowerText;
};
