// Front-end state entry and update.
#include "frontend/FrontEnd.h"
#include "app/ConfigFile.h"
#include "app/Game.h"

FrontEnd::FrontEnd() {
    ConfigFile config("UIConfig");
    useUI = config.GetInt("UseUI") != 0;
}

void FrontEnd::Start(Game& game) { EnterState(game, useUI ? Logo1 : InGame); }

void FrontEnd::EnterState(Game& game, FrontState newState) {
    state = newState;
    step = 1;
    frameCount = 0;
    switch (state) {
    case InGame:
        game.mode = Game::StageIntro;
        if (game.stage == 1) game.introTimer = 120;
        game.worldActive = true;
        break;
    case PauseMenu:
        upperText = "Paused";
        lowerText = "Press 'Q' To Quit";
        break;
    case Interstitial:
        game.SetInterstitialTexts(upperText, lowerText);
        break;
    default:
        break;
    }
}

void FrontEnd::Update(Game&) { ++frameCount; }
