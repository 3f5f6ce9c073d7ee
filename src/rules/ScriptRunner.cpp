// The script runner and the wall entries. A cell used for an entry stays closed for five
// runner steps so enemies arriving together never come through the same opening.
#include "rules/ScriptRunner.h"
#include "common/Random.h"

namespace {
const int kEntryCooldown = 5;
const int kSlotsPerWall = 7;

int& WallCell(SpawnCooldowns& cooldowns, int wall, int slotCell) {
    switch (wall) {
    case 0: return cooldowns[0][slotCell];
    case 1: return cooldowns[9][slotCell];
    case 2: return cooldowns[slotCell][0];
    default: return cooldowns[slotCell][9];
    }
}

bool WallHasOpenSlot(SpawnCooldowns& cooldowns, int wall) {
    for (int slot = 0; slot < kSlotsPerWall; ++slot)
        if (WallCell(cooldowns, wall, slot + 2) <= 0) return true;
    return false;
}

int SpawnCodeOf(int kind) {
    switch (kind) {
    case SpawnFodder: return FodderCode;
    case SpawnBodder: return BodderCode;
    case SpawnThug: return ThugCode;
    case SpawnNinja: return NinjaCode;
    default: return WildmanCode;
    }
}

void DropBombIn(StageWorld& world, float span) {
    const float x = RandomUnit() * span - 30.0f;
    const float z = RandomUnit() * span - 30.0f;
    world.DropBomb({x, 40.0f, z});
}

// Brings in the rest of a spawn event; false when it has to wait for a cell to open.
bool SpawnRest(StageScript& script, SpawnCooldowns& cooldowns, StageWorld& world, const ScriptEvent& event) {
    for (; script.spawnedOfEvent < event.argument; ++script.spawnedOfEvent)
        if (!SpawnEnemyAtWall(cooldowns, world, SpawnCodeOf(event.kind))) return false;
    script.spawnedOfEvent = 0;
    return true;
}
}  // namespace

void RunScriptStep(StageScript& script, SpawnCooldowns& cooldowns, StageWorld& world) {
    for (auto& row : cooldowns)
        for (int& cell : row) --cell;

    const int count = static_cast<int>(script.events.size());
    if (script.cursor >= count) {
        if (script.repeatIndex == -1) return;
        script.cursor = script.repeatIndex;
        script.progressDenominator = 0;
        if (script.cursor >= count) return;
    }

    ScriptEvent& event = script.events[script.cursor];
    switch (event.kind) {
    case WaitEnemies:
        if (world.LiveEnemies() > event.argument) return;
        break;
    case WaitFrames:
        if (event.argument > 0) --event.argument;
        if (event.argument > 0) return;
        break;
    case RandomBombs:
        for (int i = 0; i < event.argument; ++i) DropBombIn(world, 54.0f);
        break;
    case BombStorm:
        DropBombIn(world, 60.0f);
        return;  // a storm never ends: one bomb a frame until the stage does
    default:
        if (!SpawnRest(script, cooldowns, world, event)) return;
        break;
    }
    ++script.cursor;
}

bool SpawnEnemyAtWall(SpawnCooldowns& cooldowns, StageWorld& world, int spawnCode) {
    int wall = RandomInt() % 4;
    if (!WallHasOpenSlot(cooldowns, wall)) {
        // A full wall sends the enemy to another wall rather than losing it; with every
        // wall full it waits for a later step.
        bool anyOpen = false;
        for (int other = 0; other < 4; ++other) anyOpen = anyOpen || WallHasOpenSlot(cooldowns, other);
        if (!anyOpen) return false;
        do wall = RandomInt() % 4;
        while (!WallHasOpenSlot(cooldowns, wall));
    }

    int slot, cellIndex;
    do {
        slot = (RandomInt() % kSlotsPerWall + 2) * 6 - 30;
        cellIndex = 5 + slot / 6;
    } while (WallCell(cooldowns, wall, cellIndex) > 0);
    WallCell(cooldowns, wall, cellIndex) = kEntryCooldown;

    int cellX = 0, cellZ = 0;
    switch (wall) {
    case 0: cellX = 0; cellZ = cellIndex; break;
    case 1: cellX = 9; cellZ = cellIndex; break;
    case 2: cellX = cellIndex; cellZ = 0; break;
    default: cellX = cellIndex; cellZ = 9; break;
    }
    const float y = 6.0f * static_cast<float>(world.ColumnHeight(cellX, cellZ)) - 21.0f;
    const float s = static_cast<float>(slot);

    // Entry outside the wall, target inside it, mark on its face.
    static const float kSides[4][3] = {{-33, -24, -30}, {33, 24, 30}, {-33, -24, -30}, {33, 24, 30}};
    const float* at = kSides[wall];
    auto point = [&](float across) { return wall < 2 ? Vec3{across, y, s} : Vec3{s, y, across}; };
    world.AddWallMark(point(at[2]), wall + 1);
    world.SpawnEnemy(spawnCode, point(at[0]), point(at[1]));
    return true;
}
