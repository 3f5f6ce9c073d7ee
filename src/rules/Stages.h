// Starting, ending and moving between stages: the stage table applied to the game, the end
// conditions of each stage kind, the player's defeat, and the choice of the next stage.
#pragma once

class Game;

void StartStage(Game& game);
// nextStage becomes the stage; it is started.
void AdvanceStage(Game& game);
void GoToStage(Game& game, int stage);
// Once per playing frame: ends the stage when its kind's condition is met.
void CheckStageEnd(Game& game);
// Closes a finished stage (won, or a bonus stage however it went) and starts its tally.
void EndStage(Game& game);
// The player lost the last health point in a main or challenge stage.
void DefeatPlayer(Game& game);
// The next stage after a main-stage tally that earned no bonus stage.
void ChooseNextMainStage(Game& game);
// The player has climbed out of the box: the stage is won, once.
void PlayerEscaped(Game& game);
// A standing enemy went down. Knock-downs after the clock has run out (the stage's own
// clean-up) do not count.
void CountKnockdown(Game& game);
