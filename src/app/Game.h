// The game object: starts every subsystem in order, runs one frame of logic per Update
// and draws one per Render. Its play mode says what a frame does with the world; the
// front end's state says which screen owns the display.
#pragma once
#include <memory>
#include <string>
#include "app/FrameClock.h"
#include "core/Input.h"
#include "characters/Animation.h"
#include "characters/Cast.h"
#include "characters/CastPhysicsHooks.h"
#include "characters/Model.h"
#include "audio/SoundSystem.h"
#include "frontend/FrontEnd.h"
#include "physics/World.h"
#include "platform/Platform.h"
#include "render/ColourAnimation.h"
#include "render/Effects.h"
#include "render/Hud.h"
#include "render/Renderer.h"
#include "render/ScorePopups.h"
#include "rules/PlayerStats.h"
#include "rules/StageScript.h"
#include "rules/StageWorld.h"

class Game {
public:
    enum Mode {
        Idle = 0, Playing, StageIntro, Showcase, PlayerDown, Collapse, StageTally, BonusTally,
        StageOver, GameOver, Paused
    };

    explicit Game(const Platform& platform);

    void Init();
    void Update();
    void Render();
    void Shutdown();

    // Texts of the interstitial screen for the stage just finished.
    void SetInterstitialTexts(std::string& upper, std::string& lower) const;

    Platform platform;
    Renderer renderer{*platform.graphics};
    // The running particle effects, the floating score texts and the wall-entry marks.
    EffectList effects;
    ScorePopupList scorePopups;
    WallMarkList wallMarks;
    // The status bars and stage screens, with the pulses they keep between frames.
    Hud hud;
    ColourAnimationState colourState;
    FrameClock frameClock;
    Input input;
    FrontEnd frontEnd;
    World world;
    // The character kinds' skeletons and moves, and everyone in the arena.
    ModelTable models;
    AnimationTable animations;
    Cast cast{world, models, animations};
    CastPhysicsHooks castPhysics{cast};
    // Assembles the player anew in a freshly built arena, as every stage starts.
    void PlacePlayer();
    // Effects and music; any subsystem with the game at hand asks for sounds through it.
    SoundSystem sound;

    bool worldActive = false;
    PlayerStats stats;
    int tallyPhase = 0, tallyStep = 0, tallyChips = 0, tallyDelay = 0, tallyCounter = 0;
    float tallyRamp = 0.0f;
    int tallyColours[40] = {};
    int longestChain = 0;
    int clearFrames = 0;
    int resultLevel = 0;
    int enemiesLeft = 0;
    int knockdowns = 0;
    int baseHealth = 7;
    int challengePenalty = 0;
    int mode = Idle;
    int modeTimer = 0;
    int flashCounter = 0;
    bool stageWon = false;
    bool runActive = false;
    bool challengeRun = false;
    int scriptDelay = 40;
    bool cheatStage = false;
    bool healthCheatUsed = false;
    int stageFrames = 0;
    bool quit = false;
    int colourAnimation = 0;
    int spawnCooldown[10][10] = {};
    int stage = 1;
    int nextStage = 0;
    int returnStage = 0;
    int continueStage = 1;
    int introTimer = 0;
    int introCounter = 0;
    bool introWaiting = true;
    bool hintDone[8] = {};
    bool goalReachable = false;
    bool hintsOn = false;
    int thunderTarget = 0;
    int thunderCount = 0;
    int hitTimer = 0;
    StageScript script;
    // What the stage rules act on; tests may put a fake in its place.
    std::unique_ptr<StageWorld> stageWorld;

private:
    void ResetFields();
    void DebugHotKeys();
    void RunMode();
    void PlayStageFrame();
    void RunStageIntro();
    void UpdateCharactersAndWorld();
    bool IntroConfirmPressed() const;

    // Subsystem calls in their places in start-up, frame and shutdown. Each subsystem
    // fills its own; until then a call does nothing.
    void LoadPhysicsConstants();
    void CreateWorld();
    void StepWorld();
    void StepCollapse();
    void BlowArenaApart();
    void DropDebugBodies();
    int BoxesInUse() const;

    void StartRenderer();
    void ConnectEffects();
    bool DeviceLost();
    void UpdateColoursAndCamera();
    void DebugBlendKeys();
    void DebugInterpKey();
    void BeginFrame();
    void Begin3D();
    void DrawWorld();
    void DrawFlash();
    void DrawHud();
    void Begin2D();
    void DrawModeOverlay();
    void DrawDebugStatistics();
    void EndFrame();
    void UpdateEffects();
    void ClearEffects();
    void ReleaseRenderer();
    float ComputeColourBlend();
    CameraInputs CameraState() const;
    WorldPassInputs WorldPassState();
    void DrawWorldPass();
    void DrawLateWorldPass();
    void DrawDoorways();
    void DrawEffects();
    void DrawScorePopups();
    void DrawDebugMarkers();
    void DrawPlayerOnTop();

    void StartFonts();
    void ShutdownFonts();

    void StartSound();
    void UpdateMusic();
    void WindDownMusic();
    void CloseSound();
    void MusicOnDeviceLost();
    void MusicOnDeviceRestored();

    void DrawFrontEndBackground();
    void DrawFrontEndForeground();
    void ShowPlayHint(int hint);
    void HidePlayHint();
    void LoadCredits();
    void ReloadFrontEndImages();
    float FrontEndViewportBlend() const;
    void DrawPlayHint();
    void ResetColourBlend();
    // The screens around play reach the world, the cast and the hooks above.
    friend class FrontEnd;

    void LoadCharacters();
    void UpdateCharacters();
    void ConnectCharacterHooks();

    void ConnectRules();
    void StartStage();
    void StepScript();
    void CheckStageEnd();
    void EndStage();
    void RunTally();
    void TickScoring();
    void DebugHealthKeys();
    int CurrentScore() const;

public:
    // Read by the entry point after every Update.
    FrameStatistics statistics;
    int BoxesForStatistics() const { return BoxesInUse(); }
};
