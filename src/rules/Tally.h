// The tallies after a stage, one frame per call. The main-stage tally turns the health
// left, the time under par and the longest chain into chips, whose number chooses the next
// stage; the bonus tally pays a bonus stage's result. Their drawing reads the game's
// tally fields.
#pragma once

class Game;

void RunStageTally(Game& game);
void RunBonusTally(Game& game);
