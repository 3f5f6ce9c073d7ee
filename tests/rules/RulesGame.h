// The stage rules on their own: a run, its tally and a recording world, for tests of the
// stage flow and the tallies with no game, physics or fighters.
#pragma once
#include <gtest/gtest.h>
#include "FakeStageWorld.h"
#include "rules/StageRun.h"
#include "rules/Tally.h"

class RulesGame : public ::testing::Test {
protected:
    StageRun run;
    TallyState tally;
    FakeStageWorld world;

    // Puts the run in play on the stage, with an empty script.
    void PlayStage(int stage) {
        run.stage = stage;
        run.mode = StageRun::Playing;
        run.script.Reset();
    }
};
