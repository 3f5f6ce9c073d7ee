// Starting, ending and moving between stages: the stage table applied to the game, the end
// conditions of each stage kind, the player's defeat, and the choice of the next stage.
#pragma once

#include "rules/StageRun.h"

class StageWorld;

void StartStage(StageRun& run, StageWorld& world);
// nextStage becomes the stage; it is started.
void AdvanceStage(StageRun& run, StageWorld& world);
void GoToStage(StageRun& run, StageWorld& world, int stage);
// Once per playing frame: ends the stage when its kind's condition is met.
void CheckStageEnd(StageRun& run, StageWorld& world);
// Closes a finished stage (won, or a bonus stage however it went) and starts its tally.
void EndStage(StageRun& run, StageWorld& world);
// The player lost the last health point in a main or challenge stage.
void DefeatPlayer(StageRun& run, StageWorld& world);
// The next stage after a main-stage tally that earned no bonus stage.
void ChooseNextMainStage(StageRun& run);
// The player has climbed out of the box: the stage is won, once.
void PlayerEscaped(StageRun& run, StageWorld& world);
// A standing enemy went down. Knock-downs after the clock has run out (the stage's own
// clean-up) do not count.
void CountKnockdown(StageRun& run);
