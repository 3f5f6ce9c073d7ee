// Runs a stage script one event per frame: enemies come in through the walls, bombs fall,
// and waits hold the script until enough enemies are down or enough frames have passed.
#pragma once
#include "rules/StageScript.h"
#include "rules/StageWorld.h"

// Frames (runner steps) each floor cell stays closed to enemy entries, [x cell][z cell].
using SpawnCooldowns = int[10][10];

// Spawn codes handed to the cast.
enum SpawnCode { FodderCode = 2, ThugCode = 4, NinjaCode = 8, WildmanCode = 16, BodderCode = 32 };

void RunScriptStep(StageScript& script, SpawnCooldowns& cooldowns, StageWorld& world);

// One enemy comes in through a random open slot of a random wall. False, and nothing
// spawned, when every entry cell of every wall is closed.
bool SpawnEnemyAtWall(SpawnCooldowns& cooldowns, StageWorld& world, int spawnCode);
