// What the stage rules ask of the subsystems around them: the arena and its pile, the cast
// of fighters, effects and sound. The game supplies the real one; tests supply a fake that
// records what was asked.
#pragma once
#include "common/Vec3.h"

class Character;

class StageWorld {
public:
    virtual ~StageWorld() = default;

    virtual void PlayEffect(int id) = 0;
    // Selects the stage's song and starts it unless it is the one already playing.
    virtual void PlayStageSong(const char* song) = 0;
    virtual void WindDownMusic() = 0;
    virtual void LoadStageColours(int stage) = 0;

    // Builds the arena with that many wall rows left out, clears the world of the last
    // stage and puts the player back in it.
    virtual void RebuildArena(int missingWallRows) = 0;
    virtual void DropBomb(const Vec3& at) = 0;
    // Layers of boxes piled in a floor cell.
    virtual int ColumnHeight(int cellX, int cellZ) const = 0;

    // Enemies still standing after the last character update.
    virtual int LiveEnemies() const = 0;
    // An enemy of the spawn code comes in through the wall at entry, heading for target.
    virtual void SpawnEnemy(int spawnCode, const Vec3& entry, const Vec3& target) = 0;
    virtual void AddWallMark(const Vec3& at, int wallCode) = 0;
    // The player lets go of what it holds; each held enemy is knocked down briefly.
    virtual void PlayerDropsHeld() = 0;
    virtual void KnockAllEnemies() = 0;
    virtual void RemoveAllEnemies() = 0;
    virtual void PlayerToStageEnd() = 0;
    virtual void PlayerToNeutral() = 0;

    // The fighters a bomb blast catches, known by the owners of their bodies.
    virtual bool IsPlayer(const Character* owner) const = 0;
    virtual bool IsDown(const Character* owner) const = 0;
    virtual void KnockDown(Character* owner, int frames, const Vec3& velocity) = 0;
    // The play screen is up (not a menu, pause or interstitial).
    virtual bool InGame() const = 0;
    // One hit on the player, only while in game; true when it took the last health point.
    virtual bool HitPlayer() = 0;
    // An enemy the player's doing put down: scored through the pot and the chain.
    virtual void EnemyDefeated(Character* enemy) = 0;
    virtual void AddBlastEffects(const Vec3& at) = 0;
    // A floating score over a defeat: the points, shown times the current multiplier.
    virtual void AddScorePopup(const Vec3& at, int points) = 0;
    // The screen between stages opens over the arena, with the finished stage's texts.
    virtual void OpenInterstitial() = 0;
};
