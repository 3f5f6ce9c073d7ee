// Stage start, end conditions and progression. Main and challenge stages are won only by
// climbing out of the box and lost with the last health point; bonus stages always end as
// won, with a result level saying how well they went.
#include "rules/Stages.h"
#include <algorithm>
#include "app/Game.h"
#include "rules/StageTable.h"

namespace {
void EndWithResult(Game& game, int resultLevel, bool playerToNeutral) {
    EndStage(game);
    if (playerToNeutral) game.stageWorld->PlayerToNeutral();
    game.resultLevel = resultLevel;
}

int BombRainLevel(float progress) {
    if (progress > 0.75f) return 3;
    if (progress > 0.5f) return 2;
    if (progress > 0.25f) return 1;
    return 0;
}

// The main or challenge stage after this one, 0 for any other. The challenges loop, and
// each time round they withhold two more health, down to one.
int MainStageAfter(Game& game, int stage) {
    if (stage >= 1 && stage <= 5) return stage + 1;
    if (stage != 6) return 0;
    if (game.challengePenalty < 6) game.challengePenalty += 2;
    return 4;
}
}  // namespace

void StartStage(Game& game) {
    StageWorld& world = *game.stageWorld;
    const StageSetup& setup = StageSetupOf(game.stage);
    game.hintsOn = false;
    std::fill(std::begin(game.hintDone), std::end(game.hintDone), false);
    game.goalReachable = false;
    game.knockdowns = 0;
    world.LoadStageColours(game.stage);

    Meter& health = game.stats.health;
    health.value = std::clamp(StartingHealth(game.stage, game.baseHealth, game.challengePenalty), health.min, health.max);
    if (game.stage >= 2 && game.stage <= 6) game.continueStage = game.stage;
    LoadScript(game.script, setup.script);
    game.enemiesLeft = setup.enemiesLeft;
    game.scriptDelay = setup.scriptDelay;
    world.PlayStageSong(setup.song);
    if (game.stage >= 4 && game.stage <= 6) game.challengeRun = true;
    if (game.stage >= 1 && game.stage <= 3) game.challengeRun = false;

    game.longestChain = 0;
    game.resultLevel = 0;
    world.RebuildArena(setup.missingWallRows);
    game.stageFrames = 0;
}

void AdvanceStage(Game& game) { GoToStage(game, game.nextStage); }

void GoToStage(Game& game, int stage) {
    game.stage = stage;
    game.nextStage = 0;
    StartStage(game);
}

void CheckStageEnd(Game& game) {
    if (game.mode != Game::Playing) return;  // already ended this frame
    const StageSetup& setup = StageSetupOf(game.stage);
    const int health = game.stats.health.value;
    const float progress = game.script.Progress();
    const bool clockRanOut = game.stageFrames == setup.timeLimit;
    switch (setup.kind) {
    case MainStage:
        if (health == 0) {
            game.stageWorld->WindDownMusic();
            DefeatPlayer(game);
        }
        break;
    case BombRainStage:
        if (health > 0 && progress == 1.0f)
            EndWithResult(game, 4, false);
        else if (health == 0)
            EndWithResult(game, BombRainLevel(progress), true);
        break;
    case TimedStage:
        if (health > 0 && !clockRanOut) {
            if (progress == 1.0f) EndWithResult(game, 1, false);
        } else {
            EndWithResult(game, 0, true);
        }
        break;
    case FrenzyStage:
        if (health == 0 || clockRanOut) {
            if (game.knockdowns > 0) {
                EndWithResult(game, 1, false);
            } else {
                EndWithResult(game, 0, true);
                game.longestChain = 0;
            }
        }
        break;
    }
}

void EndStage(Game& game) {
    StageWorld& world = *game.stageWorld;
    world.PlayerDropsHeld();
    world.KnockAllEnemies();
    game.stats.FlushBonusQueue();
    world.PlayerToStageEnd();
    game.stageWon = true;
    if (IsMainOrChallengeStage(game.stage)) {
        game.mode = Game::StageTally;
        return;
    }
    // A stage picked directly (no main stage to return to) keeps the next stage it was given.
    if (const int next = MainStageAfter(game, game.returnStage)) game.nextStage = next;
    game.mode = Game::BonusTally;
}

void DefeatPlayer(Game& game) {
    StageWorld& world = *game.stageWorld;
    world.PlayerDropsHeld();
    world.KnockAllEnemies();
    world.RemoveAllEnemies();
    game.stageWon = false;
    game.mode = Game::PlayerDown;
    game.modeTimer = 75;
}

void ChooseNextMainStage(Game& game) {
    if (game.stage >= 1 && game.stage <= 3) game.baseHealth = 7;
    const int next = MainStageAfter(game, game.stage);
    game.nextStage = next != 0 ? next : 1;
}

void PlayerEscaped(Game& game) {
    if (game.mode == Game::Playing) EndStage(game);
}

void CountKnockdown(Game& game) {
    if (game.stageFrames == StageSetupOf(game.stage).timeLimit) return;
    ++game.knockdowns;
    if (game.enemiesLeft > 0) --game.enemiesLeft;
}
