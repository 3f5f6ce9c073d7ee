// Each request of the stage rules, carried out on the game's own subsystems. A subsystem
// that is not part of the game yet leaves its requests without effect.
#include "rules/GameStageWorld.h"
#include "app/Game.h"

void GameStageWorld::PlayEffect(int id) { game.sound.PlayEffect(id); }
// The song starts over only when its file differs from the one playing, so bonus stages in a
// row keep theirs running.
void GameStageWorld::PlayStageSong(const char* song) { game.sound.ChangeSong(song); }
void GameStageWorld::WindDownMusic() { game.sound.StartWindDown(); }
void GameStageWorld::LoadStageColours(int) {}
void GameStageWorld::RebuildArena(int) {}
void GameStageWorld::DropBomb(const Vec3&) {}
int GameStageWorld::ColumnHeight(int, int) const { return 0; }
int GameStageWorld::LiveEnemies() const { return 0; }
void GameStageWorld::SpawnEnemy(int, const Vec3&, const Vec3&) {}
void GameStageWorld::AddWallMark(const Vec3&, int) {}
void GameStageWorld::PlayerDropsHeld() {}
void GameStageWorld::KnockAllEnemies() {}
void GameStageWorld::RemoveAllEnemies() {}
void GameStageWorld::PlayerToStageEnd() {}
void GameStageWorld::PlayerToNeutral() {}
