// One run of stages as the rules see it: what a frame does with the world, the stage being
// played and where the run goes next, the stage's counters and clock, the player's score and
// health, and which tutorial hints the player has earned. The stage rules change it; the
// screens and status bars read it.
#pragma once
#include "rules/PlayerStats.h"
#include "rules/StageScript.h"

struct StageRun {
    // What a frame does with the world, from the stage intro to the game-over screen.
    enum Mode {
        Idle = 0, Playing, StageIntro, Showcase, PlayerDown, Collapse, StageTally, BonusTally,
        StageOver, GameOver, Paused
    };

    int mode = Idle;
    int modeTimer = 0;

    int stage = 1;
    int nextStage = 0;
    // The main stage a bonus stage interrupted; 0 when the bonus stage was picked directly.
    int returnStage = 0;
    // The stage the title's "Continue" starts.
    int continueStage = 1;
    bool stageWon = false;
    bool runActive = false;
    bool challengeRun = false;
    bool cheatStage = false;
    bool healthCheatUsed = false;
    int baseHealth = 7;
    int challengePenalty = 0;

    StageScript script;
    int scriptDelay = 40;
    int spawnCooldown[10][10] = {};
    int stageFrames = 0;
    int enemiesLeft = 0;
    int knockdowns = 0;
    int longestChain = 0;
    // The frames the stage took, counted down into chips by the tally.
    int clearFrames = 0;
    int resultLevel = 0;
    // Frames the player stays down after a blast took the last health point.
    int hitTimer = 0;

    PlayerStats stats;

    // The tutorial hints of play: switched on by the first stage, each done once earned.
    bool hintsOn = false;
    bool hintDone[8] = {};
    bool goalReachable = false;
};

// The play hint to show this frame: the goal hint once the exit is reachable, else the first
// hint not yet earned; -1 for none.
int PlayHintToShow(const StageRun& run);
