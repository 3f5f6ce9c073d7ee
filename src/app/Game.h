// The game object: starts every subsystem in order, runs one frame of logic per Update
// and draws one per Render. It composes the subsystems and the state each of them owns;
// the run's play mode says what a frame does with the world, the front end's state says
// which screen owns the display.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "app/FrameClock.h"
#include "core/Input.h"
#include "core/Input.h"
#include "characters/Animation.h"
#include "characters/Cast.h"
#include "characters/CastPhysicsHooks.h"
#include "characters/Model.h"
#include "audio/SoundSystem.h"
#include "frontend/FrontEnd.h"
#include "frontend/FrontEndContext.h"
#include "frontend/PlaybackBar.h"
#include "frontend/StageIntro.h"
#include "physics/World.h"
#include "platform/Platform.h"
#include "render/ColourAnimation.h"
#include "render/Effects.h"
#include "render/Hud.h"
#include "render/Renderer.h"
#include "render/ScorePopups.h"
#include "rules/StageRun.h"
#include "rules/StageWorld.h"
#include "rules/Tally.h"

class Game : private FrontEndHost {
public:
    explicit Game(const Platform& platform);

    void Init();
    void Update();
    void Render();
    // A further picture of the same game frame, drawn between it and the next: it leaves
    // what the drawing counts per frame (fades, pulses, ages, the flash) and the one-shot
    // key presses as the frame's own picture left them.
    void RenderAgain();
    void Shutdown();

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
    void PlacePlayer() override;
    // Effects and music; any subsystem with the game at hand asks for sounds through it.
    SoundSystem sound;

    // The run of stages as the rules change it, the tally after a stage and the stage intro.
    StageRun run;
    TallyState tally;
    StageIntro intro;
    // The 3-D world is drawn (from the title on), the white flash's frames left, and the
    // process ends after this frame.
    bool worldActive = false;
    int flashCounter = 0;
    bool quit = false;
    // Asked of the process frame by the front end, which acts on them after the frame: the
    // replay to play back in place of this game, and the score of a run whose replay is kept.
    std::string watchRequest;
    // The replay to save as a video (or whose saving to stop), for the process frame.
    std::string videoRequest;
    int keepReplayScore = 0;
    // Drawn over everything while this game plays a replay back (frontEnd.watching).
    PlaybackBar playback;
    // The frame drawn next is also written as a screenshot (F11 pressed while watching, when
    // the game's own keys come from the replay).
    bool screenshotAsked = false;
    // The credits as the file has them, and the language their headings were last put in
    // (a code, "" for English; none before the first time).
    std::vector<std::string> credits;
    std::optional<std::string> creditsLanguage;
    // What the stage rules act on; tests may put a fake in its place.
    std::unique_ptr<StageWorld> stageWorld;

    // The front end's and the status bars' views of the game, built for each call.
    FrontEndContext FrontEndView();
    HudView HudState();
    // The player's head as the camera sees it on the screen.
    ScreenSpot PlayerHeadOnScreen() const;

private:
    void ShowWorld() override { worldActive = true; }
    void CancelFlash() override { flashCounter = 0; }
    void Quit() override { quit = true; }
    bool SetScreen(bool fullScreen, int width, int height) override;
    bool IsFullScreen() const override;
    void SetReduceFlashing(bool on) override;
    void DesktopSize(int& width, int& height) const override;
    void BindKeys(const uint8_t* actionKeys) override;
    std::vector<ReplayListing> ListReplays() const override;
    void WatchReplay(const std::string& path) override { watchRequest = path; }
    void SaveReplayAsVideo(const std::string& path) override { videoRequest = path; }
    void KeepHighScoreReplay(int score) override { keepReplayScore = score; }

    bool drawingAgain = false;
    // Presses the picture acts on (a screenshot, the debug drawing toggles), gathered over
    // the game frames since the last picture so none is lost when frames catch up.
    struct PicturePresses {
        bool screenshot = false, toggleBoxes = false, toggleSpheres = false, toggleShellCulling = false;
    } picturePresses;
    void GatherPicturePresses();

    void ResetFields();
    void DebugHotKeys();
    void RunMode();
    void PlayStageFrame();
    void RunStageIntro();
    void UpdateCharactersAndWorld();
    bool IntroConfirmPressed() const;
    bool TallyKeyPressed() const;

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
    void StepShownWorld();
    void DrawScorePopups();
    void DrawDebugMarkers();
    void DrawPlayerOnTop();

    void StartFonts();
    void ShutdownFonts();

    void StartSound();
    void UpdateMusic();
    void PauseMusic();
    void CloseSound();
    void MusicOnDeviceLost();
    void MusicOnDeviceRestored();

    void DrawFrontEndBackground();
    void DrawFrontEndForeground();
    void ShowPlayHint(int hint);
    void HidePlayHint();
    void LoadCredits();
    void FollowLanguageInCredits();
    void ReloadFrontEndImages();
    float FrontEndViewportBlend() const;
    void DrawPlayHint();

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

public:
    // Read by the entry point after every Update.
    FrameStatistics statistics;
    int BoxesForStatistics() const { return BoxesInUse(); }
};
