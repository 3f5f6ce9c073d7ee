// The front end: which screen owns the display (logos, title menu, pause menu, interstitial,
// high scores, credits, the quitting fade) and the way each fades into the next. It reads
// UIConfig and the high-score table when constructed; with UseUI off the game goes straight
// into play and no menu is ever shown.
#pragma once
#include <set>
#include <string>
#include <vector>
#include "frontend/HighScores.h"
#include "frontend/FrontEndContext.h"
#include "frontend/HintLine.h"
#include "frontend/NameEntry.h"
#include "frontend/OptionsScreen.h"
#include "frontend/QuitQuestion.h"
#include "frontend/ReplaysScreen.h"
#include "render/TextureSlot.h"

class Character;
class Renderer;

enum FrontState {
    Logo1 = 1, Logo2, MainMenu, InGame, PauseMenu, Interstitial, HighScores, Credits, Quitting, Options, Replays
};

// Title menu entries.
extern const char* const kMenuPlay;
extern const char* const kMenuContinue;
extern const char* const kMenuChallenge;
extern const char* const kMenuHighScores;
extern const char* const kMenuReplays;
extern const char* const kMenuOptions;
extern const char* const kMenuCredits;
extern const char* const kMenuCheat;
extern const char* const kMenuQuit;

// The hidden key that adds the cheat entry to the title menu: V, used by no action.
constexpr int kCheatKey = 47;

class FrontEnd {
public:
    // Reads UIConfig and loads the high-score table from the working directory.
    FrontEnd();

    // Game start-up: the first logo, or play at once when the menus are off.
    void Start(const FrontEndContext& game);
    // Sets state, step 1 and frame count 0, then runs the state's entry work.
    void EnterState(const FrontEndContext& game, FrontState newState);
    void Update(const FrontEndContext& game);

    // Draws the current screen's background (0) or foreground (1) layer in 2-D mode.
    void Draw(Renderer& renderer, int drawLayer);
    // The black panel over the world, in the 3-D pass, as dark as the overlay's fade.
    void DrawOverlayPanel(Renderer& renderer) const;
    // After the graphics device was reset: the logo picture is made again.
    void ReloadLogo(Renderer& renderer);

    // Where each title menu entry stands with entry `centre` selected: the x of its centre,
    // its text scale and its alpha.
    struct CarouselPlace {
        float x = 0.0f, scale = 0.0f;
        int alpha = 0;
    };
    std::vector<CarouselPlace> CarouselLayout(const Renderer& renderer, int centre) const;

    // Where the 3-D view stands between the full screen (0) and the menus' upper part (1).
    float ViewportBlend() const;

    // Menu entries.
    int IndexOf(const char* entry) const;
    const std::string& SelectedEntry() const;
    // The entry the menu stands on: the one a running move heads to, else the selected one.
    const std::string& HighlightedEntry() const;
    // "Continue" follows the run's continue stage: removed at stage 1, else present after
    // "Play" and selected.
    void SyncContinue(const StageRun& run);
    // Shows the hint of the highlighted menu entry, or hides the strip when it has none.
    void ShowHintForSelection(const FrontEndContext& game);
    void AddHighScoresEntry();
    // "High Scores" is on the menu exactly when the table holds a player's entry.
    void SyncHighScoresEntry();
    // The hint id that explains an entry; -1 when none does.
    int MenuHintFor(const std::string& entry, const StageRun& run) const;

    FrontState state = Logo1;
    int step = 1;
    int frameCount = 0;
    bool useUI = false;
    int layer = 0;
    // The logo picture the screen shows now (empty when none); the drawing side loads it.
    std::string logoPath;
    TextureSlot logoTexture;
    std::string loadedLogo;
    float overlayAlpha = 0.0f;
    float barProgress = 0.0f;
    float barHeight = 256.0f;
    float textAlpha = 0.0f, fadeA = 0.0f, fadeB = 0.0f;
    std::string upperText, lowerText;
    std::vector<std::string> items;
    int selected = 0;
    bool moving = false, moveDown = false;
    float moveProgress = 0.0f;
    bool cheatAdded = false, continueAdded = false, highScoresAdded = false;
    HintLine menuHint;
    QuitQuestion quitQuestion;
    // The tutorial hints during play, chosen by the game's update.
    HintLine playHint;
    std::vector<std::string> creditLines;
    int creditScroll = 0;
    bool nameEntry = false;
    int editTarget = -1;
    NameTyping typing;
    float blinkCounter = 0.0f;
    int rainCountdown = 0;
    HighScoreTable highScores;
    // Why the table could not be saved, said on the high-score screen; empty when it was.
    std::string saveFailure;
    // The figure dancing on the high-score and credits screens; null when none.
    Character* dancer = nullptr;
    bool dancerGone = false;
    OptionsScreen options;
    // The screen the Options screen returns to: the title menu or the pause menu.
    FrontState optionsReturn = MainMenu;
    // A recorded run is playing back: the screens act as recorded, but the Options screen
    // keeps nothing and leaves the window alone.
    bool watching = false;
    ReplaysScreen replays;
    // This game began at the Replays list (after one was watched) rather than at the logos.
    bool startAtReplays = false;
    // The scores in the high-score table that have a kept replay, marked on its screen.
    std::set<int> replayScores;

    // UIConfig.
    int logoFrames = 0;
    float logoFadeSpeed = 0.0f, barInterpSpeed = 0.0f, textInterpSpeed = 0.0f;
    float upperTextSize = 0.0f, lowerTextSize = 0.0f;
    float textOffset = 0.0f, statOffset = 0.0f;
    float viewportInterpSpeed = 0.0f, overlayFadeSpeed = 0.0f;

private:
    void UpdateLogo(const FrontEndContext& game);
    void UpdateMainMenu(const FrontEndContext& game);
    void MenuActive(const FrontEndContext& game);
    void ActOnSelected(const FrontEndContext& game);
    void CheatKeys(const FrontEndContext& game);
    void UpdateInGame(const FrontEndContext& game);
    void UpdatePauseMenu(const FrontEndContext& game);
    void UpdateInterstitial(const FrontEndContext& game);
    void UpdateCredits(const FrontEndContext& game);
    void UpdateHighScores(const FrontEndContext& game);
    void UpdateQuitting(const FrontEndContext& game);
    void UpdateOptions(const FrontEndContext& game);
    void UpdateReplays(const FrontEndContext& game);
    void BackToWaitingMenu(const FrontEndContext& game, FrontState menu);

    void PrepareTitle(const FrontEndContext& game);
    // Back to the title's resting menu after a run, the credits or the high scores.
    void ReturnToTitle(const FrontEndContext& game);
    void EndOfRun(const FrontEndContext& game);
    void ShowMenuAtRest(const FrontEndContext& game);
    void StartPlayFromMenu(const FrontEndContext& game, int stage);
    void AddDancer(const FrontEndContext& game);
    void RemoveDancer(const FrontEndContext& game);
    void LeaveHighScores();
    // False the first time a save fails: the failure is then put on the screen instead.
    bool SaveFailureShown();

    void SyncLogo(Renderer& renderer);
    void DrawTitle(Renderer& renderer);
    void DrawPanel(Renderer& renderer);
    void DrawCredits(Renderer& renderer);
    void DrawHighScores(Renderer& renderer);
    void DrawSaveFailure(Renderer& renderer, int alpha);
    void DrawQuitting(Renderer& renderer);
};

// Confirm keys of the front end: attack, Enter or Space newly pressed.
bool ConfirmPressed(const Input& input);
// Texts of the interstitial screen for the stage just finished.
void InterstitialTexts(const StageRun& run, std::string& upper, std::string& lower);
