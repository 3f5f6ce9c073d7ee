// How a recorded game begins, both ways: what the recording notes of the player's game when
// it begins, and a game made to begin as the recorded one did, from those notes.
#pragma once
#include <array>
#include <cstdint>
#include "app/EndState.h"

class Game;
struct Replay;

// A new recording of this game: the version, the seed and start, and the keys, the table and
// the settings it begins with. Called after the game's Init, as BeginPlayback plays it.
void NoteStart(const Game& game, Replay& recording, uint32_t seed, int startStage);
// Seeds the generator and starts the game as the recorded one started. The replay's settings
// must already be pinned (the game read some of them when it was built).
void BeginPlayback(Game& game, const Replay& replay);
// The camera's eye and target, as a run's replay notes them at the run's start.
std::array<float, 6> CameraPose(const Game& game);
// Whether the game stands where a run's replay says its run began (its generator and camera);
// logs when it does not.
bool AtRunStartAsRecorded(const Game& game, const Replay& run);
// Where the game stands after `frames` key reads, to compare with a recorded end.
EndState EndNow(const Game& game, uint32_t frames);
