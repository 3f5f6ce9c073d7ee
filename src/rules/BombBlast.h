// What a bomb does when its fuse runs out: it throws the loose bodies near it upward and
// outward, knocks down every fighter it reaches, hurts the player within ten units, and
// scores the enemies it takes when the player set it off.
#pragma once
#include "rules/PlayerStats.h"
#include "rules/StageWorld.h"

class World;

// The blast of the bomb sphere at that pool index. hitTimer is set when the blast takes the
// player's last health point.
void ExplodeBomb(World& world, StageWorld& stage, PlayerStats& stats, int& hitTimer, int sphereIndex);
