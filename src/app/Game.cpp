// Start-up, frame logic, frame drawing and shutdown of the game, in their fixed orders.
#include "app/Game.h"
#include <algorithm>
#include "core/KeyCodes.h"
#include "common/Random.h"

// The rules are connected here, not in Init, because FrontEndView dereferences stageWorld. The
// hooks capture this, so the game must stay at one address.
Game::Game(const Platform& devices) : platform(devices), sound(devices.sound) { ConnectRules(); }

void Game::ResetFields() {
    run = StageRun{};
    tally = TallyState{};
    intro = StageIntro{};
    worldActive = false;
    flashCounter = 0;
    quit = false;
    colourState.colourAnimation = 0;
    // A remainder of 0 to 150 gives a target of 60 to 210.
    colourState.thunderTarget = RandomInt() % 151 + 60;
    colourState.thunderCount = 0;
}

FrontEndContext Game::FrontEndView() {
    return FrontEndContext{input, world, cast, sound, renderer, run, intro, *stageWorld, *this};
}

// Fonts load through the renderer, so it starts first. The stage starts last, once the arena,
// models and character hooks it builds on are in place.
void Game::Init() {
    ResetFields();
    LoadPhysicsConstants();
    StartRenderer();
    frameClock.Start(*platform.clock);
    StartFonts();
    StartSound();
    input.Initialise(platform.keyboard);
    frontEnd.Start(FrontEndView());
    CreateWorld();
    LoadCharacters();
    LoadCredits();
    StartStage();
}

void Game::Update() {
    // Runs before the poll, so these keys are the ones read in the previous frame.
    if (input.useDebugHotKeys) DebugHotKeys();
    frameClock.WaitForFrame(*platform.clock);
    UpdateMusic();
    // While the device is lost, frames are still timed and music updated, but input, rules and
    // world stand still. A driver error sets quit and lets this frame finish.
    if (DeviceLost()) return;
    input.Poll();
    GatherPicturePresses();
    frontEnd.Update(FrontEndView());
    FollowLanguageInCredits();
    UpdateColoursAndCamera();
    if (run.mode != StageRun::Paused) TickScoring();
    if (run.hitTimer > 0) --run.hitTimer;
    if (run.mode != StageRun::Playing) HidePlayHint();
    const bool pauseMenuMoving = run.mode == StageRun::Paused && frontEnd.step != 2;
    // hitTimer was already counted down above, so a 1 at the start of the frame holds the effects
    // in this same frame.
    const bool playerJustDown = run.mode == StageRun::PlayerDown && run.hitTimer == 0;
    if (!pauseMenuMoving && !playerJustDown) UpdateEffects();
    RunMode();
    StepShownWorld();
}

void Game::DebugHotKeys() {
    if (input.KeyPressed(Key::F12)) quit = true;
    DebugBlendKeys();
    DebugHealthKeys();
}

void Game::RunMode() {
    switch (run.mode) {
    case StageRun::Playing:
        PlayStageFrame();
        break;
    case StageRun::StageIntro:
        RunStageIntro();
        break;
    case StageRun::PlayerDown:
        if (--run.modeTimer <= 0) {
            // The first collapse step comes in the next frame. From 75 the world takes 75 steps.
            run.modeTimer = 75;
            BlowArenaApart();
            run.mode = StageRun::Collapse;
        }
        break;
    case StageRun::Collapse:
        if (run.modeTimer > 0) {
            --run.modeTimer;
            StepCollapse();
        }
        // Tested apart from the countdown, so the frame that takes the timer from 1 to 0 also ends
        // the run.
        if (run.modeTimer == 0) {
            run.mode = StageRun::GameOver;
            frontEnd.EnterState(FrontEndView(), Interstitial);
        }
        break;
    case StageRun::StageTally:
    case StageRun::BonusTally:
        UpdateCharactersAndWorld();
        RunTally();
        break;
    default:
        break;
    }
}

void Game::PlayStageFrame() {
    // Holding pause skips the whole play frame, the exit key included; each press of Space
    // meanwhile lets one frame through.
    if (input.ActionDown(ActionPause) && !input.KeyPressed(Key::Space)) return;

    const int hint = PlayHintToShow(run);
    if (hint >= 0)
        ShowPlayHint(hint);
    else
        HidePlayHint();

    // A delay of 3 holds the script for three frames and it steps on the fourth.
    if (run.scriptDelay > 0)
        --run.scriptDelay;
    else
        StepScript();
    ++run.stageFrames;
    UpdateCharacters();
    if (input.useDebugHotKeys && input.KeyPressed(Key::F6)) EndStage();
    StepWorld();
    CheckStageEnd();

    if (input.ActionDown(ActionExit)) {
        if (!frontEnd.useUI) quit = true;
        frontEnd.EnterState(FrontEndView(), PauseMenu);
        run.mode = StageRun::Paused;
        PauseMusic();
    }
    if (input.useDebugHotKeys) {
        DropDebugBodies();
        DebugInterpKey();
    }
}

void Game::UpdateCharactersAndWorld() {
    UpdateCharacters();
    StepWorld();
}

// Unlike TallyKeyPressed, this also takes the exit key.
bool Game::IntroConfirmPressed() const {
    return input.ActionPressed(ActionAttack) || input.ActionPressed(ActionGrab1) ||
           input.ActionPressed(ActionGrab2) || input.ActionPressed(ActionExit) ||
           input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
}

void Game::RunStageIntro() {
    UpdateCharactersAndWorld();
    // Without menus there is no pause screen to go to, so the exit key quits here as in play;
    // taken as a confirm it would skip the intro and be let go before play could see it.
    if (!frontEnd.useUI && input.ActionPressed(ActionExit)) {
        quit = true;
        return;
    }
    if (intro.Step(run.stage, IntroConfirmPressed())) run.mode = StageRun::Playing;
}

void Game::Render() {
    const bool debugView = input.useDebugHotKeys && input.KeyDown(Key::RightShift);
    BeginFrame();
    if (frontEnd.state != InGame) {
        Begin2D();
        DrawFrontEndBackground();
    }
    Begin3D();
    if (worldActive) {
        DrawWorld();
        // Drawn before counting down: a flash started at 40 shows first at strength 255 (40 x
        // 6.375), and at 127 with 20 left.
        if (flashCounter > 0) {
            DrawFlash();
            --flashCounter;
        }
        renderer.ShowWorldView();
        if (frontEnd.state == InGame) DrawHud();
    }
    Begin2D();
    if (frontEnd.state != InGame)
        DrawFrontEndForeground();
    else
        DrawPlayHint();
    DrawModeOverlay();
    if (frontEnd.watching) playback.Draw(renderer);
    if (debugView) DrawDebugStatistics();
    // Clears the gathered picture presses, so whatever acts on them must be drawn before this.
    EndFrame();
}

// The fonts are released through the renderer, so the renderer goes last.
void Game::Shutdown() {
    ClearEffects();
    input.Shutdown();
    CloseSound();
    ShutdownFonts();
    ReleaseRenderer();
}
