// Stage start, end conditions and progression. Main and challenge stages are won only by
// climbing out of the box and lost with the last health point; bonus stages always end as
// won, with a result level saying how well they went.
#include "rules/Stages.h"
#include <algorithm>
#include "rules/StageWorld.h"
#include "rules/StageTable.h"

namespace {
void EndWithResult(StageRun& run, StageWorld& world, int resultLevel, bool playerToNeutral) {
    EndStage(run, world);
    if (playerToNeutral) world.PlayerToNeutral();
    run.resultLevel = resultLevel;
}

int BombRainLevel(float progress) {
    if (progress > 0.75f) return 3;
    if (progress > 0.5f) return 2;
    if (progress > 0.25f) return 1;
    return 0;
}

// The main or challenge stage after this one, 0 for any other. The challenges loop, and
// each time round they withhold two more health, down to one.
int MainStageAfter(StageRun& run, int stage) {
    if (stage >= 1 && stage <= 5) return stage + 1;
    if (stage != 6) return 0;
    if (run.challengePenalty < 6) run.challengePenalty += 2;
    return 4;
}
}  // namespace

void StartStage(StageRun& run, StageWorld& world) {
    const StageSetup& setup = StageSetupOf(run.stage);
    run.hintsOn = false;
    std::fill(std::begin(run.hintDone), std::end(run.hintDone), false);
    run.goalReachable = false;
    run.knockdowns = 0;
    world.LoadStageColours(run.stage);

    Meter& health = run.stats.health;
    health.value = std::clamp(StartingHealth(run.stage, run.baseHealth, run.challengePenalty), health.min, health.max);
    if (run.stage >= 2 && run.stage <= 6) run.continueStage = run.stage;
    LoadScript(run.script, setup.script);
    run.enemiesLeft = setup.enemiesLeft;
    run.scriptDelay = setup.scriptDelay;
    world.PlayStageSong(setup.song);
    if (run.stage >= 4 && run.stage <= 6) run.challengeRun = true;
    if (run.stage >= 1 && run.stage <= 3) run.challengeRun = false;

    run.longestChain = 0;
    run.resultLevel = 0;
    world.RebuildArena(setup.missingWallRows);
    run.stageFrames = 0;
}

void AdvanceStage(StageRun& run, StageWorld& world) { GoToStage(run, world, run.nextStage); }

void GoToStage(StageRun& run, StageWorld& world, int stage) {
    run.stage = stage;
    run.nextStage = 0;
    StartStage(run, world);
}

void CheckStageEnd(StageRun& run, StageWorld& world) {
    if (run.mode != StageRun::Playing) return;  // already ended this frame
    const StageSetup& setup = StageSetupOf(run.stage);
    const int health = run.stats.health.value;
    const float progress = run.script.Progress();
    const bool clockRanOut = run.stageFrames == setup.timeLimit;
    switch (setup.kind) {
    case MainStage:
        if (health == 0) {
            world.WindDownMusic();
            DefeatPlayer(run, world);
        }
        break;
    case BombRainStage:
        if (health > 0 && progress == 1.0f)
            EndWithResult(run, world, 4, false);
        else if (health == 0)
            EndWithResult(run, world, BombRainLevel(progress), true);
        break;
    case TimedStage:
        if (health > 0 && !clockRanOut) {
            if (progress == 1.0f) EndWithResult(run, world, 1, false);
        } else {
            EndWithResult(run, world, 0, true);
        }
        break;
    case FrenzyStage:
        if (health == 0 || clockRanOut) {
            if (run.knockdowns > 0) {
                EndWithResult(run, world, 1, false);
            } else {
                EndWithResult(run, world, 0, true);
                run.longestChain = 0;
            }
        }
        break;
    }
}

void EndStage(StageRun& run, StageWorld& world) {
    world.PlayerDropsHeld();
    world.KnockAllEnemies();
    run.stats.FlushBonusQueue();
    world.PlayerToStageEnd();
    run.stageWon = true;
    if (IsMainOrChallengeStage(run.stage)) {
        run.mode = StageRun::StageTally;
        return;
    }
    // A stage picked directly (no main stage to return to) keeps the next stage it was given.
    if (const int next = MainStageAfter(run, run.returnStage)) run.nextStage = next;
    run.mode = StageRun::BonusTally;
}

void DefeatPlayer(StageRun& run, StageWorld& world) {
    world.PlayerDropsHeld();
    world.KnockAllEnemies();
    world.RemoveAllEnemies();
    run.stageWon = false;
    run.mode = StageRun::PlayerDown;
    run.modeTimer = 75;
}

void ChooseNextMainStage(StageRun& run) {
    if (run.stage >= 1 && run.stage <= 3) run.baseHealth = 7;
    const int next = MainStageAfter(run, run.stage);
    run.nextStage = next != 0 ? next : 1;
}

void PlayerEscaped(StageRun& run, StageWorld& world) {
    if (run.mode == StageRun::Playing) EndStage(run, world);
}

void CountKnockdown(StageRun& run) {
    if (run.stageFrames == StageSetupOf(run.stage).timeLimit) return;
    ++run.knockdowns;
    if (run.enemiesLeft > 0) --run.enemiesLeft;
}
