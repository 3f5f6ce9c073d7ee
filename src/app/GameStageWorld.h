// The stage rules' view of the running game: the arena, the cast, effects and sound as the
// game object owns them.
#pragma once
#include "rules/StageWorld.h"

// Lets the stage rules act on the running game without knowing it: requests are passed to the
// game's subsystems through one reference. The object keeps no copies, so an answer reflects the
// game, or the character passed in, at the moment of the call.
class Game;

class GameStageWorld : public StageWorld {
public:
    explicit GameStageWorld(Game& owner) : game(owner) {}

    void PlayEffect(int id) override;
    void PlayStageSong(const char* song) override;
    void WindDownMusic() override;
    void LoadStageColours(int stage) override;
    void RebuildArena(int missingWallRows) override;
    void DropBomb(const Vec3& at) override;
    int ColumnHeight(int cellX, int cellZ) const override;
    int LiveEnemies() const override;
    void SpawnEnemy(int spawnCode, const Vec3& entry, const Vec3& target) override;
    void AddWallMark(const Vec3& at, int wallCode) override;
    void PlayerDropsHeld() override;
    void KnockAllEnemies() override;
    // Takes out the front character until the list is empty, so it ends only because
    // RemoveCharacter shortens cast.characters.
    void RemoveAllEnemies() override;
    void PlayerToStageEnd() override;
    void PlayerToNeutral() override;
    bool IsPlayer(const Character* owner) const override;
    bool IsDown(const Character* owner) const override;
    void KnockDown(Character* owner, int frames, const Vec3& velocity) override;
    bool InGame() const override;
    bool HitPlayer() override;
    void EnemyDefeated(Character* enemy) override;
    void AddBlastEffects(const Vec3& at) override;
    void AddScorePopup(const Vec3& at, int points) override;
    void OpenInterstitial() override;

private:
    // Not owned: the game must outlive this object.
    Game& game;
};
