// The front end's state machine: each screen's steps of fading in, waiting for the player
// and fading out, and the hand-overs between the screens and the game's play modes.
#include "frontend/FrontEnd.h"
#include <algorithm>
#include "core/ConfigFile.h"
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "core/ReplayShelf.h"
#include "core/Translation.h"
#include "audio/SoundSystem.h"
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerController.h"
#include "rules/StageTable.h"
#include "physics/ArenaTile.h"
#include "physics/World.h"
#include "render/Renderer.h"
#include "rules/StageWorld.h"
#include "rules/Stages.h"

// The entries name themselves in English; the screen shows them in the player's language.
const char* const kMenuPlay = N_("Play");
const char* const kMenuContinue = N_("Continue");
const char* const kMenuChallenge = N_("Challenge");
const char* const kMenuHighScores = N_("High Scores");
const char* const kMenuReplays = N_("Replays");
const char* const kMenuOptions = N_("Options");
const char* const kMenuCredits = N_("Credits");
const char* const kMenuCheat = N_("Cheat");
const char* const kMenuQuit = N_("Quit");

namespace {
// TRANSLATORS: the game's name, as the title shows it; keep it unless the game is known by
// another name in your language.
const char* const kTitle = N_("Vorpex Box");
const char* const kFirstLogo = "graphics/KQ_Logo.png";
const char* const kSecondLogo = "graphics/new_logo.png";

// Moves value by delta and clamps it to 0..1; true once it stands at the end it moved to.
bool Fade(float& value, float delta) {
    // Clamping lands exactly on 0 or 1, which is why the exact comparisons below work: 0.98 moved
    // by 0.05 becomes 1 and reports done. A delta of 0 counts as moving up, so a configured speed
    // of 0 finishes only if the value already stands at 1.
    value = std::clamp(value + delta, 0.0f, 1.0f);
    return delta >= 0.0f ? value >= 1.0f : value <= 0.0f;
}

// Frees bodies without leaving characters pointing at them: the enemies go first, and a
// player whose bodies went too stands idle until it is placed again.
void ClearWorld(const FrontEndContext& game, bool keepPlayer) {
    game.stageWorld.RemoveAllEnemies();
    if (keepPlayer) {
        game.world.FreeAllButPlayer();
    } else {
        game.world.FreeAll();
        game.cast.player.active = false;
    }
}

// The title's world: nothing stays buried, and a handful of boxes and spheres tumble in.
void DecorateTitle(const FrontEndContext& game) {
    for (BoxBody& box : game.world.boxPool) box.buried = false;
    for (SphereBody& sphere : game.world.spherePool) sphere.buried = false;
    game.world.SpawnMenuPile();
}

// The player, made again standing at the arena's centre.
void RecreatePlayer(const FrontEndContext& game) {
    // UpdateInterstitial measures the player's offset from this same point, and AddDancer puts its
    // figure there.
    game.cast.player.position = Vec3(0.0f, -30.0f, 0.0f);
    game.host.PlacePlayer();
}
}  // namespace

bool ConfirmPressed(const Input& input) {
    return input.ActionPressed(ActionAttack) || input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
}

FrontEnd::FrontEnd() {
    ConfigFile config("UIConfig");
    useUI = config.GetInt("UseUI") != 0;
    logoFrames = config.GetInt("LogoFrames");
    logoFadeSpeed = config.GetFloat("LogoFadeSpeed");
    barInterpSpeed = config.GetFloat("BarInterpSpeed");
    textInterpSpeed = config.GetFloat("TextInterpSpeed");
    upperTextSize = config.GetFloat("UpperTextSize");
    lowerTextSize = config.GetFloat("LowerTextSize");
    textOffset = config.GetFloat("TextOffset");
    statOffset = config.GetFloat("StatOffset");
    viewportInterpSpeed = config.GetFloat("ViewportInterpSpeed");
    overlayFadeSpeed = config.GetFloat("OverlayFadeSpeed");
    barHeight = 768.0f / 3.0f;
    // ActOnSelected matches entries by their English text, so these strings must stay
    // untranslated. Quit has to stay last, because the cheat entry is inserted just before the
    // end.
    items = {kMenuPlay, kMenuChallenge, kMenuReplays, kMenuOptions, kMenuCredits, kMenuQuit};
    highScores.Load();
    // The table must be loaded first, since its contents decide whether the High Scores entry
    // joins the menu.
    if (highScores.HasPlayerEntry()) AddHighScoresEntry();
    replayScores = ScoresWithReplays();
}

void FrontEnd::Start(const FrontEndContext& game) {
    // Entering Logo1 starts the title song itself, but entering Replays does not, so that start
    // needs it here.
    if (useUI && startAtReplays) game.sound.ChangeSong("TitleSong");
    EnterState(game, !useUI ? InGame : startAtReplays ? Replays : Logo1);
}

// Switches the screen and runs its entry work. ShowMenuAtRest, BackToWaitingMenu and the resume
// from pause set the state directly instead, because the entry work would restart what they want
// to keep.
void FrontEnd::EnterState(const FrontEndContext& game, FrontState newState) {
    // This reads the state being left, so it has to come before the assignment. Going from Logo1
    // to Logo2 clears the path and the switch then fills it again.
    if (state == Logo1 || state == Logo2) logoPath.clear();
    state = newState;
    step = 1;
    frameCount = 0;
    switch (state) {
    case Logo1:
        game.sound.ChangeSong("TitleSong");
        logoPath = kFirstLogo;
        break;
    case Logo2:
        logoPath = kSecondLogo;
        break;
    case MainMenu:
        PrepareTitle(game);
        break;
    case InGame:
        game.run.mode = StageRun::StageIntro;
        if (game.run.stage == 1) game.intro.timer = 120;  // the first stage's intro holds a little longer
        game.host.ShowWorld();
        break;
    case PauseMenu:
        textAlpha = 0.0f;
        upperText = Tr("Paused");
        // TRANSLATORS: Q and O are the keys that quit and open Options whatever the language.
        lowerText = TrFormat("Press %s To Resume, 'Q' To Quit, 'O' For Options", {menuHint.words.pause});
        break;
    case Options:
        options.Open(game.sound, game.host, game.input, !watching, game.renderer);
        break;
    case Replays:
        replays.Open(game.host.ListReplays());
        break;
    case Interstitial:
        // A run is over once its game-over screen opens.
        if (game.run.mode == StageRun::GameOver) game.run.runActive = false;
        InterstitialTexts(game.run, upperText, lowerText);
        break;
    case HighScores:
        // Step 1 of the high scores fades this up from 0 before the dancer appears; a leftover 1
        // would skip that fade.
        fadeB = 0.0f;
        blinkCounter = 0.0f;
        saveFailure.clear();
        dancerGone = false;
        if (nameEntry) {
            // The row was inserted under a placeholder name; clearing it lets the player type from
            // an empty one. The target is negative when no row is being edited.
            if (editTarget >= 0) highScores.entries[editTarget].name.clear();
            game.sound.ChangeSong("CreditSong");
        }
        break;
    case Credits:
        creditScroll = 0;
        [[fallthrough]];
    case Quitting:
        // Overrides the step 1 set above: credits and quitting both begin by fading the title's
        // text out, and then raise fadeA from 0.25 to 1, about 50 frames at 0.015 each.
        step = 5;
        textAlpha = 1.0f;
        fadeA = 0.25f;
        break;
    }
}

void FrontEnd::Update(const FrontEndContext& game) {
    // Counted before the dispatch, so a screen's first update sees 1, which is what UpdateLogo
    // tests for.
    ++frameCount;
    // Refreshed each frame so that the hints name the controls now in use; the pause text built in
    // EnterState takes its key name from here too.
    menuHint.words = playHint.words = ControlWordsFor(game.input);
    switch (state) {
    case Logo1:
    case Logo2: UpdateLogo(game); break;
    case MainMenu: UpdateMainMenu(game); break;
    case InGame: UpdateInGame(game); break;
    case PauseMenu: UpdatePauseMenu(game); break;
    case Interstitial: UpdateInterstitial(game); break;
    case HighScores: UpdateHighScores(game); break;
    case Credits: UpdateCredits(game); break;
    case Quitting: UpdateQuitting(game); break;
    case Options: UpdateOptions(game); break;
    case Replays: UpdateReplays(game); break;
    }
}

float FrontEnd::ViewportBlend() const {
    switch (state) {
    case InGame: return 0.0f;
    // The title keeps the view in the upper part until step 6, where fadeA falling from 1 to 0
    // grows it to the full screen.
    case MainMenu: return step == 6 ? fadeA : 1.0f;
    case PauseMenu:
    case Interstitial: return fadeA;
    default: return 1.0f;
    }
}

void FrontEnd::UpdateLogo(const FrontEndContext& game) {
    const Input& input = game.input;
    // The stage prepared during start-up picked its own song after the first logo was
    // entered; the logos play the title music.
    if (state == Logo1 && frameCount == 1) game.sound.ChangeSong("TitleSong");
    switch (step) {
    case 1:
        if (Fade(textAlpha, logoFadeSpeed)) step = 2;
        break;
    case 2:
        // frameCount runs from the logo's entry, so the wait includes the fade-in. The keys are
        // tested as held, not newly pressed, so one long press skips both waits; the fades still
        // play.
        if (frameCount > logoFrames || input.KeyDown(Key::Enter) || input.KeyDown(Key::Space)) step = 3;
        break;
    case 3:
        if (Fade(textAlpha, -logoFadeSpeed)) EnterState(game, state == Logo1 ? Logo2 : MainMenu);
        break;
    }
}

// Sets the title up from closed bars. SyncContinue may change the selection, so the hint is chosen
// after it.
void FrontEnd::PrepareTitle(const FrontEndContext& game) {
    upperText = Tr(kTitle);
    lowerText = kMenuPlay;
    selected = 0;
    barProgress = 0.0f;
    textAlpha = 0.0f;
    fadeA = 1.0f;
    moving = false;
    moveProgress = 0.0f;
    game.run.challengeRun = false;
    SyncContinue(game.run);
    game.sound.ChangeSong("TitleSong");
    DecorateTitle(game);
    // The strip explains the chosen entry from the first look at the title on.
    menuHint.Reset();
    ShowHintForSelection(game);
}

// The steps run 1 (bars move in), 4 (text fades in), 2 (waiting for keys) and, once a stage is
// chosen, 6 (view grows into play). Leaving for another screen happens from step 2.
void FrontEnd::UpdateMainMenu(const FrontEndContext& game) {
    game.world.Step();
    switch (step) {
    case 1:
        overlayAlpha = 1.0f;
        if (Fade(barProgress, barInterpSpeed)) step = 4;
        break;
    case 4:
        game.host.ShowWorld();
        if (Fade(textAlpha, textInterpSpeed)) {
            step = 2;
            moving = false;
            moveProgress = 0.0f;
        }
        break;
    case 2:
        MenuActive(game);
        break;
    case 6:
        menuHint.Hide();
        if (Fade(fadeA, -viewportInterpSpeed)) EnterState(game, InGame);
        break;
    }
}

void FrontEnd::MenuActive(const FrontEndContext& game) {
    const Input& input = game.input;
    game.run.challengePenalty = 0;
    // While the question is open the menu takes no other keys, but the boxes go on raining.
    if (quitQuestion.asked) {
        if (quitQuestion.Update(input) == QuitQuestion::Yes) EnterState(game, Quitting);
        game.world.BoxRain(rainCountdown);
        return;
    }
    if (!moving && ConfirmPressed(game.input)) {
        ActOnSelected(game);
        // The entry may have opened another screen or begun the move into play; reading more menu
        // keys this frame would act on a menu that is already left.
        if (state != MainMenu || step != 2) return;
    }
    if (SelectedEntry() == kMenuCheat) {
        CheatKeys(game);
        if (step != 2) return;
    }
    if (!moving) {
        if (input.KeyPressed(kCheatKey) && !cheatAdded) {
            // Goes in just before Quit: with the six starting entries it takes index 5 and Quit
            // moves to 6. cheatAdded keeps a second press from adding it twice.
            items.insert(items.end() - 1, kMenuCheat);
            cheatAdded = true;
            selected = IndexOf(kMenuCheat);
            menuHint.Show(MenuHintFor(kMenuCheat, game.run));
        }
        const bool back = input.KeyPressed(Key::Left) || input.KeyPressed(Key::Up);
        const bool forward = input.KeyPressed(Key::Right) || input.KeyPressed(Key::Down);
        if (back || forward) {
            moving = true;
            // With both directions pressed in the same frame, back wins.
            moveDown = forward && !back;
            moveProgress = 0.0f;
            game.sound.PlayEffect(SoundEffect::MenuSwish);
        }
        if (input.ActionPressed(ActionExit) || input.KeyPressed(Key::Q)) {
            // The first exit press only jumps to Quit, without the sliding move; a press while
            // Quit is already selected asks the question.
            if (SelectedEntry() == kMenuQuit) {
                quitQuestion.Ask();
                return;
            }
            selected = IndexOf(kMenuQuit);
        }
    } else {
        // A move takes seven frames after the one that starts it, as 6 x 0.15 is 0.9 and the
        // seventh step passes 1. The selection changes only at the end, and no menu keys are read
        // meanwhile.
        moveProgress += 0.15f;
        if (moveProgress >= 1.0f) {
            const int count = static_cast<int>(items.size());
            // Stepping back adds count - 1 so the remainder is never taken of a negative number:
            // with six entries, back from 0 gives 5, and forward from 5 gives 0.
            selected = (selected + (moveDown ? 1 : count - 1)) % count;
            moving = false;
            moveProgress = 0.0f;
            ShowHintForSelection(game);
        }
    }
    game.world.BoxRain(rainCountdown);
}

void FrontEnd::ActOnSelected(const FrontEndContext& game) {
    const std::string& entry = SelectedEntry();
    if (entry == kMenuPlay) {
        // Choosing Play gives up the stage the run could have continued from; the next
        // SyncContinue then takes the Continue entry away.
        game.run.continueStage = 1;
        // Stage 1 was prepared under the title music; its own song goes with it into play.
        game.stageWorld.PlayStageSong(StageSetupOf(game.run.stage).song);
        step = 6;
    } else if (entry == kMenuContinue) {
        StartPlayFromMenu(game, game.run.continueStage);
    } else if (entry == kMenuChallenge) {
        StartPlayFromMenu(game, 4);
    } else if (entry == kMenuHighScores) {
        // Opened from the menu the table is only looked at, so attack, Space and Escape leave it
        // as well as Enter.
        nameEntry = false;
        EnterState(game, HighScores);
    } else if (entry == kMenuReplays) {
        menuHint.Hide();
        EnterState(game, Replays);
    } else if (entry == kMenuOptions) {
        optionsReturn = MainMenu;
        menuHint.Hide();
        EnterState(game, Options);
    } else if (entry == kMenuCredits) {
        EnterState(game, Credits);
    } else if (entry == kMenuQuit) {
        // Only opens the question; MenuActive reads the answer from the next frame on.
        quitQuestion.Ask();
    }
    // The view grows to the full screen from wherever the last screen left its fade.
    if (state == MainMenu && step == 6) fadeA = 1.0f;
}

void FrontEnd::StartPlayFromMenu(const FrontEndContext& game, int stage) {
    game.run.stage = stage;
    // Cleared before the stage starts, so that a return or next stage left by an earlier run does
    // not steer this one.
    game.run.returnStage = game.run.nextStage = 0;
    StartStage(game.run, game.stageWorld);
    step = 6;
}

void FrontEnd::CheatKeys(const FrontEndContext& game) {
    // The main row's keys 1 to 9 and the bonus stage each starts.
    static const int kCheatStages[9] = {13, 7, 10, 14, 8, 11, 12, 9, 15};
    for (int key = 0; key < 9; ++key) {
        // The number row's key codes start at 2 for the 1 key: key 3 is index 2, code 4, and
        // starts stage 10. The loop does not stop at a match, so of several keys pressed together
        // the highest wins.
        if (!game.input.KeyPressed(2 + key)) continue;
        game.run.stage = kCheatStages[key];
        game.run.returnStage = 0;
        game.run.nextStage = 1;
        StartStage(game.run, game.stageWorld);
        step = 6;
        fadeA = 1.0f;
        // Makes UpdateInterstitial end the run after this one stage, and EndOfRun keep its score
        // out of the table.
        game.run.cheatStage = true;
    }
}

void FrontEnd::UpdateInGame(const FrontEndContext& game) {
    // Step 1 only lifts the black overlay after an entry through EnterState. Resuming from pause
    // arrives at step 2, so the player is not made again in the middle of a stage.
    if (step != 1) return;
    if (!Fade(overlayAlpha, -overlayFadeSpeed)) return;
    step = 2;
    // runActive is still set when a run moves on to its next stage, so the player is made anew
    // only for a fresh run.
    if (!game.run.runActive) RecreatePlayer(game);
    game.run.runActive = true;
}

void FrontEnd::UpdatePauseMenu(const FrontEndContext& game) {
    const Input& input = game.input;
    // Opening runs 1 (view shrinks), 4 (text fades in), 2 (waiting). Resuming runs 5 (text out)
    // and 3 (view grows); quitting the run goes to step 0.
    switch (step) {
    case 1:
        Fade(overlayAlpha, viewportInterpSpeed);
        if (Fade(fadeA, viewportInterpSpeed)) step = 4;
        break;
    case 4:
        if (Fade(textAlpha, textInterpSpeed)) step = 2;
        break;
    case 2:
        if (ConfirmPressed(game.input) || input.KeyPressed(Key::Escape)) {
            step = 5;
        } else if (input.KeyPressed(Key::O)) {
            optionsReturn = PauseMenu;
            EnterState(game, Options);
        } else if (input.KeyPressed(Key::Q)) {
            DefeatPlayer(game.run, game.stageWorld);
            game.world.Explode();
            game.host.CancelFlash();
            // fadeB times the way out in step 0: first the text fades while the world is stepped,
            // then fadeB climbs by 0.01 a frame, about 100 frames, before the title is built.
            fadeB = 0.0f;
            step = 0;
        }
        break;
    case 5:
        if (Fade(textAlpha, -textInterpSpeed)) {
            step = 3;
            game.sound.ReleaseMusic(MusicHold::Pause);
        }
        break;
    case 3:
        Fade(overlayAlpha, -viewportInterpSpeed);
        if (Fade(fadeA, -viewportInterpSpeed)) {
            // fadeA alone decides when the resume ends, so the overlay is set to 0 here in case it
            // started higher.
            overlayAlpha = 0.0f;
            game.run.mode = StageRun::Playing;
            // Set directly, because EnterState would put the run back into its stage intro.
            state = InGame;
            step = 2;
        }
        break;
    case 0:
        if (textAlpha > 0.0f) {
            Fade(textAlpha, -textInterpSpeed);
            game.world.Step();
        } else if (Fade(fadeB, 0.01f)) {
            // Must come before DecorateTitle, or the title's new pile would be freed with the old
            // bodies. EndOfRun comes last, as it may open the high scores instead of the menu.
            ClearWorld(game, false);
            game.run.mode = StageRun::Idle;
            GoToStage(game.run, game.stageWorld, 1);
            DecorateTitle(game);
            // The pause wound the song down; the title does not start silent.
            game.sound.ChangeSong("TitleSong");
            game.sound.ReleaseMusic(MusicHold::Pause);
            EndOfRun(game);
        }
        break;
    }
}

void FrontEnd::UpdateInterstitial(const FrontEndContext& game) {
    // Read afresh each frame: the confirm in step 2 sets the mode to Idle, so this is false from
    // step 5 on. Work that depends on it has to be done by step 2.
    const bool stageOver = game.run.mode == StageRun::StageOver;
    Character& player = game.cast.player;
    // After a game over the blown-apart arena goes on flying for as long as it shows.
    if (game.run.mode == StageRun::GameOver) MoveTiles(game.world.tiles);
    switch (step) {
    case 1:
        if (stageOver) UpdateCast(game.cast);
        game.world.Step();
        // The && makes the fades run one after the other: fadeA does not move until the overlay
        // stands at 1, after which the first call keeps returning true. As separate statements
        // they would overlap.
        if (Fade(overlayAlpha, overlayFadeSpeed * 0.5f) && Fade(fadeA, viewportInterpSpeed)) {
            // After a stage is over the player's bodies stay; after a game over they go too and
            // the player turns inactive, which the player.active tests below rely on.
            ClearWorld(game, stageOver);
            step = 4;
        }
        break;
    case 4:
        if (Fade(textAlpha, textInterpSpeed)) {
            step = 2;
            if (player.active) game.stageWorld.PlayerToNeutral();
        }
        break;
    case 2:
        if (stageOver && player.active) {
            Vec3 offset = player.position - Vec3(0.0f, -30.0f, 0.0f);
            // Holds each axis to 0.25 a frame: an offset of (1, 0, -0.1) is passed on as (0.25, 0,
            // -0.1).
            offset = Vec3(std::clamp(offset.x, -0.25f, 0.25f), std::clamp(offset.y, -0.25f, 0.25f),
                          std::clamp(offset.z, -0.25f, 0.25f));
            TranslateCharacter(player, offset);
        }
        if (ConfirmPressed(game.input)) {
            game.renderer.blendPosition = 0.0f;
            if ((stageOver && !game.run.runActive) || game.run.cheatStage) {
                RecreatePlayer(game);
                // Sends step 5 to EndOfRun rather than into the next stage.
                game.run.runActive = false;
            } else if (stageOver && player.active) {
                game.stageWorld.PlayerToNeutral();
            }
            game.run.mode = StageRun::Idle;
            step = 5;
        }
        break;
    case 5:
        if (Fade(textAlpha, -textInterpSpeed)) {
            // The stage is changed only once the text has gone. A lost stage leads back to stage
            // 1, and runActive then decides between growing the view into play and ending the run.
            if (game.run.stageWon)
                AdvanceStage(game.run, game.stageWorld);
            else
                GoToStage(game.run, game.stageWorld, 1);
            if (game.run.runActive) {
                step = 6;
            } else {
                game.sound.RestartMusic();
                EndOfRun(game);
            }
        }
        break;
    case 6:
        if (Fade(fadeA, -viewportInterpSpeed)) EnterState(game, InGame);
        break;
    }
}

void FrontEnd::EndOfRun(const FrontEndContext& game) {
    const int score = game.run.stats.score;
    // Worked out before the flags and the score are cleared below. The score must beat the last
    // row, not equal it: against a last row of 500, a run of 500 is not entered.
    const bool due = !game.run.cheatStage && !game.run.healthCheatUsed && highScores.entries.back().score < score;
    game.run.cheatStage = false;
    game.run.stats.score = game.run.stats.displayedScore = 0;
    if (due && highScores.TryInsert(score, kNewHighScoreName, true)) {
        if (!watching) {
            game.host.KeepHighScoreReplay(score);
            replayScores.insert(score);
        }
        // The row went in under the placeholder name, and that name is how it is found again for
        // the player to type over.
        editTarget = highScores.Find(kNewHighScoreName);
        nameEntry = true;
        SyncContinue(game.run);
        EnterState(game, HighScores);
        return;
    }
    textAlpha = 0.0f;
    fadeA = 1.0f;
    ShowMenuAtRest(game);
}

void FrontEnd::ReturnToTitle(const FrontEndContext& game) {
    game.run.mode = StageRun::Idle;
    ShowMenuAtRest(game);
    DecorateTitle(game);
    game.sound.ChangeSong("TitleSong");
}

// The title menu open and still, "Play" (or "Continue") chosen and its hint shown.
void FrontEnd::ShowMenuAtRest(const FrontEndContext& game) {
    upperText = Tr(kTitle);
    lowerText = kMenuPlay;
    state = MainMenu;
    // Step 4 skips the bars' opening move and fades in only the text.
    step = 4;
    frameCount = 0;
    selected = 0;
    SyncContinue(game.run);
    menuHint.Reset();
    ShowHintForSelection(game);
}

void FrontEnd::AddDancer(const FrontEndContext& game) {
    game.run.mode = StageRun::Showcase;
    // The figure is a copy of the player record, spawned where the player would stand.
    game.cast.player.position = Vec3(0.0f, -30.0f, 0.0f);
    Character& figure = *AddCharacter(game.cast, game.cast.player, KindPlayer);
    if (figure.controller) figure.controller->state = PlayerController::Dancing;
    // Points at a member of the cast, so RemoveDancer must run before that figure is freed in any
    // other way.
    dancer = &figure;
}

void FrontEnd::RemoveDancer(const FrontEndContext& game) {
    // Lets a screen call this when no figure was added.
    if (!dancer) return;
    KnockDown(*dancer, 2, Vec3(), false);
    RemoveCharacter(game.cast, *dancer);
    dancer = nullptr;
}

void FrontEnd::UpdateCredits(const FrontEndContext& game) {
    // The steps run 5 (title text out), 1 (fade up), 2 (roll), 4 (fade out), 3 (back to the
    // title).
    switch (step) {
    case 5:
        game.world.Step();
        if (Fade(textAlpha, -textInterpSpeed)) step = 1;
        break;
    case 1:
        game.world.Step();
        if (Fade(fadeA, 0.015f)) {
            game.sound.ChangeSong("CreditSong");
            // The world is emptied before the dancer is added; the other way round, the dancer
            // would be removed with the rest.
            ClearWorld(game, false);
            AddDancer(game);
            step = 2;
        }
        break;
    case 2: {
        UpdateCast(game.cast);
        game.world.Step();
        // The roll climbs 1.75 a frame and each line takes 40. With 100 lines it ends once the
        // climb passes 4740, at a scroll count of 2709.
        const bool rollOver = 1.75f * creditScroll - 40.0f * static_cast<float>(creditLines.size()) > 740.0f;
        if (ConfirmPressed(game.input) || game.input.KeyPressed(Key::Escape) || rollOver) {
            step = 4;
            fadeB = 0.0f;
        }
        ++creditScroll;
        break;
    }
    case 4:
        UpdateCast(game.cast);
        game.world.Step();
        ++creditScroll;
        if (Fade(fadeB, 0.025f)) {
            RemoveDancer(game);
            ClearWorld(game, false);
            step = 3;
        }
        break;
    case 3:
        game.world.Step();
        fadeA -= 0.025f;
        // Stops at 0.25, the value the screen's entry began its fade from, which is why Fade with
        // its limit of 0 is not used.
        if (fadeA <= 0.25f) {
            fadeA = 1.0f;
            ReturnToTitle(game);
        }
        break;
    }
}

void FrontEnd::UpdateHighScores(const FrontEndContext& game) {
    game.world.Step();
    const Input& input = game.input;
    switch (step) {
    case 1:
        if (Fade(fadeB, 0.015f)) {
            ClearWorld(game, false);
            AddDancer(game);
            fadeA = textAlpha = 0.0f;
            fadeB = 1.0f;
            step = 2;
        }
        break;
    case 2: {
        Fade(fadeA, 0.025f);
        textAlpha = fadeA;
        blinkCounter += 0.04f;
        if (nameEntry && editTarget >= 0) TypeName(highScores.entries[editTarget].name, typing, input);
        // While a name is being typed only Enter finishes it; the other confirm keys and Escape
        // would cut the typing short.
        const bool leave = input.KeyPressed(Key::Enter) ||
                           (!nameEntry && (input.ActionPressed(ActionAttack) || input.KeyPressed(Key::Space) ||
                                           input.KeyPressed(Key::Escape)));
        if (leave) LeaveHighScores();
        break;
    }
    case 3:
        fadeA -= 0.025f;
        // The text's alpha runs opposite to fadeA, which LeaveHighScores set to 1; this part takes
        // about 40 frames.
        textAlpha = 1.0f - fadeA;
        if (fadeA > 0.0f) break;
        // The code from here on runs every frame until fadeB reaches a third, about 27 frames, but
        // the figure and the world are cleared just once.
        if (!dancerGone) {
            RemoveDancer(game);
            ClearWorld(game, false);
            dancerGone = true;
        }
        textAlpha = 1.0f;
        fadeA = 0.0f;
        fadeB -= 0.025f;
        if (fadeB <= 1.0f / 3.0f) {
            textAlpha = 0.0f;
            fadeA = fadeB = 1.0f;
            nameEntry = false;
            // The clearing above emptied the world, so the stage is prepared again first;
            // ReturnToTitle then sets the mode to Idle and adds the title's pile.
            StartStage(game.run, game.stageWorld);
            ReturnToTitle(game);
            return;
        }
        break;
    }
    UpdateCast(game.cast);
}

bool FrontEnd::SaveFailureShown() {
    if (!saveFailure.empty()) return true;
    // Said on the screen the player is looking at, which stays until the next press; that
    // press tries the save again, and leaves whatever comes of it. The table in memory is
    // kept, so a later save can still keep it.
    saveFailure = TrFormat("Your score could not be saved: %s", {highScores.SaveCause()});
    // The name was already confirmed by the press that failed to save. Ending name entry keeps it
    // from being processed again and lets any confirm key or Escape leave.
    nameEntry = false;
    return false;
}

void FrontEnd::LeaveHighScores() {
    if (nameEntry && editTarget >= 0) {
        // A reference, so the confirmed name goes into the table before Save writes it.
        HighScoreEntry& entry = highScores.entries[editTarget];
        entry.name = ConfirmedName(entry.name);
    }
    // A replay playing back leaves the player's own table alone.
    if (!watching && !highScores.Save() && !SaveFailureShown()) return;
    if (highScores.HasPlayerEntry()) AddHighScoresEntry();
    editTarget = -1;
    // Step 3 counts this down from 1.
    fadeA = 1.0f;
    textAlpha = 0.0f;
    step = 3;
}

void FrontEnd::UpdateQuitting(const FrontEndContext& game) {
    game.world.Step();
    switch (step) {
    case 5:
        if (Fade(textAlpha, -textInterpSpeed)) {
            step = 1;
            game.sound.HoldMusic(MusicHold::RunEnd);
        }
        break;
    case 1:
        if (Fade(fadeA, 0.015f)) {
            // The world is freed only when the fade is complete, so the boxes keep moving until
            // then.
            game.world.FreeAll();
            game.host.Quit();
        }
        break;
    }
}

void FrontEnd::UpdateOptions(const FrontEndContext& game) {
    // Behind the title the boxes go on falling; a paused run stays still.
    if (optionsReturn == MainMenu) game.world.Step();
    if (!options.Update(game.input, game.sound, game.host)) return;
    std::string error;  // written to the log by Save; the screen is left all the same
    options.Save(error);
    BackToWaitingMenu(game, optionsReturn);
}

void FrontEnd::BackToWaitingMenu(const FrontEndContext& game, FrontState menu) {
    // As the menu was left: open and waiting for keys.
    state = menu;
    // Step 2 is the waiting step of both the title and the pause menu, so either one reads keys at
    // once without fading in again.
    step = 2;
    frameCount = 0;
    // The hint strip was hidden when the entry was chosen, so the title needs it shown again.
    if (state == MainMenu) ShowHintForSelection(game);
}

void FrontEnd::UpdateReplays(const FrontEndContext& game) {
    game.world.Step();
    switch (replays.Update(game.input, game.sound, watching)) {
    case ReplaysScreen::Stay:
        break;
    case ReplaysScreen::Watch:
        game.host.WatchReplay(replays.Selected()->path);
        break;
    case ReplaysScreen::SaveVideo:
        game.host.SaveReplayAsVideo(replays.Selected()->path);
        break;
    case ReplaysScreen::Leave:
        // A game that began here has no title yet: it is made as after the logos.
        if (startAtReplays) {
            // Cleared so that later visits to the list return to the waiting menu instead of
            // building the title anew.
            startAtReplays = false;
            EnterState(game, MainMenu);
            break;
        }
        BackToWaitingMenu(game, MainMenu);
        break;
    }
}

void FrontEnd::ShowHintForSelection(const FrontEndContext& game) {
    const int hint = MenuHintFor(SelectedEntry(), game.run);
    if (hint >= 0)
        menuHint.Show(hint);
    else
        menuHint.Hide();
}

void InterstitialTexts(const StageRun& run, std::string& upper, std::string& lower) {
    // Called when the interstitial opens, which is before EndOfRun sets the score to 0.
    lower = TrFormat("Score: %s", {std::to_string(run.stats.score)});
    upper = InterstitialTitle(run.stageWon, run.nextStage);
}
