// Start-up, frame logic, frame drawing and shutdown of the game, in their fixed orders.
#include "app/Game.h"
#include <algorithm>
#include "core/KeyCodes.h"
#include "common/Random.h"

Game::Game(const Platform& devices) : platform(devices), sound(devices.sound) { ConnectRules(); }

void Game::ResetFields() {
    worldActive = false;
    stats = PlayerStats{};
    tallyPhase = tallyStep = tallyChips = tallyDelay = tallyCounter = 0;
    tallyRamp = 0.0f;
    std::fill(std::begin(tallyColours), std::end(tallyColours), 0);
    longestChain = clearFrames = resultLevel = enemiesLeft = knockdowns = 0;
    baseHealth = 7;
    challengePenalty = 0;
    mode = Idle;
    modeTimer = flashCounter = 0;
    stageWon = runActive = challengeRun = false;
    scriptDelay = 40;
    cheatStage = healthCheatUsed = false;
    stageFrames = 0;
    quit = false;
    colourAnimation = 0;
    for (auto& row : spawnCooldown) std::fill(std::begin(row), std::end(row), 0);
    stage = 1;
    nextStage = returnStage = 0;
    continueStage = 1;
    introTimer = introCounter = 0;
    introWaiting = true;
    std::fill(std::begin(hintDone), std::end(hintDone), false);
    goalReachable = hintsOn = false;
    thunderTarget = RandomInt() % 151 + 60;
    thunderCount = 0;
    hitTimer = 0;
    script.Reset();
}

void Game::Init() {
    ResetFields();
    LoadPhysicsConstants();
    StartRenderer();
    frameClock.Start(*platform.clock);
    StartFonts();
    StartSound();
    input.Initialise(platform.keyboard);
    frontEnd.Start(*this);
    CreateWorld();
    LoadCharacters();
    LoadCredits();
    StartStage();
}

void Game::Update() {
    if (input.useDebugHotKeys) DebugHotKeys();
    frameClock.WaitForFrame(*platform.clock);
    UpdateMusic();
    if (DeviceLost()) return;
    input.Poll();
    frontEnd.Update(*this);
    UpdateColoursAndCamera();
    if (mode != Paused) TickScoring();
    if (hitTimer > 0) --hitTimer;
    if (mode != Playing) HidePlayHint();
    const bool pauseMenuMoving = mode == Paused && frontEnd.step != 2;
    const bool playerJustDown = mode == PlayerDown && hitTimer == 0;
    if (!pauseMenuMoving && !playerJustDown) UpdateEffects();
    RunMode();
}

void Game::DebugHotKeys() {
    if (input.KeyPressed(Key::F12)) quit = true;
    DebugBlendKeys();
    DebugHealthKeys();
}

void Game::RunMode() {
    switch (mode) {
    case Playing:
        PlayStageFrame();
        break;
    case StageIntro:
        RunStageIntro();
        break;
    case PlayerDown:
        if (--modeTimer <= 0) {
            modeTimer = 75;
            BlowArenaApart();
            mode = Collapse;
        }
        break;
    case Collapse:
        if (modeTimer > 0) {
            --modeTimer;
            StepCollapse();
        }
        if (modeTimer == 0) {
            mode = GameOver;
            frontEnd.EnterState(*this, Interstitial);
        }
        break;
    case StageTally:
    case BonusTally:
        UpdateCharactersAndWorld();
        RunTally();
        break;
    default:
        break;
    }
}

void Game::PlayStageFrame() {
    if (input.ActionDown(ActionPause) && !input.KeyPressed(Key::Space)) return;

    if (hintsOn) {
        int firstOpen = -1;
        for (int i = 0; i < 8 && firstOpen < 0; ++i)
            if (!hintDone[i]) firstOpen = i;
        if (goalReachable)
            ShowPlayHint(9);
        else if (firstOpen >= 0)
            ShowPlayHint(firstOpen);
        else
            HidePlayHint();
    } else {
        HidePlayHint();
    }

    if (scriptDelay > 0)
        --scriptDelay;
    else
        StepScript();
    ++stageFrames;
    UpdateCharacters();
    if (input.useDebugHotKeys && input.KeyPressed(Key::F6)) EndStage();
    StepWorld();
    CheckStageEnd();

    if (input.ActionDown(ActionExit)) {
        if (!frontEnd.useUI) quit = true;
        frontEnd.EnterState(*this, PauseMenu);
        mode = Paused;
        WindDownMusic();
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

bool Game::IntroConfirmPressed() const {
    return input.ActionPressed(ActionAttack) || input.ActionPressed(ActionGrab1) ||
           input.ActionPressed(ActionGrab2) || input.ActionPressed(ActionExit) ||
           input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
}

void Game::RunStageIntro() {
    UpdateCharactersAndWorld();
    if (introTimer > 0) {
        --introTimer;
        return;
    }
    const bool runsPrompt = stage == 1 || stage >= 7;
    if (runsPrompt) {
        if (introWaiting) {
            if (introCounter < 15)
                ++introCounter;
            else if (IntroConfirmPressed())
                introWaiting = false;
            return;
        }
        if (--introCounter > 0) return;
        introWaiting = true;
    }
    mode = Playing;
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
        if (flashCounter > 0) {
            DrawFlash();
            --flashCounter;
        }
        if (frontEnd.state == InGame) DrawHud();
    }
    Begin2D();
    if (frontEnd.state != InGame)
        DrawFrontEndForeground();
    else
        DrawPlayHint();
    DrawModeOverlay();
    if (debugView) DrawDebugStatistics();
    EndFrame();
}

void Game::Shutdown() {
    ClearEffects();
    input.Shutdown();
    CloseSound();
    ShutdownFonts();
    ReleaseRenderer();
}
