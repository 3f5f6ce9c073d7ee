// Each request of the stage rules, carried out on the game's own subsystems. A subsystem
// that is not part of the game yet leaves its requests without effect.
#include "app/GameStageWorld.h"
#include "app/Game.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerController.h"
#include "physics/CharacterBodies.h"

void GameStageWorld::PlayEffect(int id) { game.sound.PlayEffect(id); }
// The song starts over only when its file differs from the one playing, so bonus stages in a
// row keep theirs running.
void GameStageWorld::PlayStageSong(const char* song) { game.sound.ChangeSong(song); }
void GameStageWorld::WindDownMusic() { game.sound.HoldMusic(MusicHold::RunEnd); }
void GameStageWorld::LoadStageColours(int stage) {
    LoadStageColors(game.colourState, game.renderer, game.world, stage, game.run.runActive);
}
void GameStageWorld::RebuildArena(int missingWallRows) {
    World& world = game.world;
    world.missingWallRows = missingWallRows;
    world.FreeAll();
    world.BuildArena();
    world.exploded = false;
    game.PlacePlayer();
}

void GameStageWorld::DropBomb(const Vec3& at) { game.world.SpawnSphere(at.x, at.y, at.z, true); }

int GameStageWorld::ColumnHeight(int cellX, int cellZ) const { return game.world.columnHeight[cellX][cellZ]; }

int GameStageWorld::LiveEnemies() const { return game.cast.standingCount; }
void GameStageWorld::SpawnEnemy(int spawnCode, const Vec3& entry, const Vec3& target) {
    Character enemy;
    enemy.position = target;
    SpawnCharacterAt(game.cast, enemy, spawnCode, entry, target - entry);
}
void GameStageWorld::AddWallMark(const Vec3& at, int wallCode) { game.wallMarks.AddWallMark(at, wallCode); }
void GameStageWorld::PlayerDropsHeld() { DropHeld(game.cast.player); }
void GameStageWorld::KnockAllEnemies() {
    for (auto& enemy : game.cast.characters) ::KnockDown(*enemy, 2, Vec3(), false);
}
void GameStageWorld::RemoveAllEnemies() {
    while (!game.cast.characters.empty()) RemoveCharacter(game.cast, *game.cast.characters.front());
}
// The win: a scripted pose that holds until the next stage, jumping for joy.
void GameStageWorld::PlayerToStageEnd() {
    Character& player = game.cast.player;
    if (!player.controller) return;
    player.controller->state = PlayerController::Scripted;
    player.controller->move = PlayerController::MoveWinPose;
    player.yawOffset = 0.0f;
    SetAnimation(player, 30);
}
void GameStageWorld::PlayerToNeutral() {
    Character& player = game.cast.player;
    if (auto* controller = dynamic_cast<PlayerController*>(player.controller.get())) controller->StartStanding(player);
    player.yawOffset = 0.0f;
}
bool GameStageWorld::IsPlayer(const Character* owner) const { return owner == &game.cast.player; }
bool GameStageWorld::IsDown(const Character* owner) const { return owner->downTimer != 0; }
void GameStageWorld::KnockDown(Character* owner, int frames, const Vec3& velocity) {
    ::KnockDown(*owner, frames, velocity, false);
}
bool GameStageWorld::InGame() const { return game.frontEnd.state == ::InGame; }
bool GameStageWorld::HitPlayer() { return HurtPlayer(game.cast.player); }

void GameStageWorld::EnemyDefeated(Character* enemy) {
    const int points = game.run.stats.ScoreDefeat(enemy->kind);
    if (points > 0) AddScorePopup(enemy->position + Vec3(0.0f, 20.0f, 0.0f), points);
    if (enemy->kind != KindFodder) return;
    // A bodder put down by the player leaves a bomb that scores what it takes with it.
    Body* head = SphereSlotBody(game.world, enemy->model, 0);
    if (head && head->kind == Body::Sphere) {
        SphereBody& sphere = static_cast<SphereBody&>(*head);
        if (sphere.isBomb) sphere.playerLaunched = true;
    }
}

void GameStageWorld::AddBlastEffects(const Vec3& at) {
    game.effects.CreateEffect(BlastSpikesEffect, at);
    game.effects.CreateEffect(BlastSmokeEffect, at);
}
void GameStageWorld::AddScorePopup(const Vec3& at, int points) {
    game.scorePopups.AddScorePopup(at, points, game.run.stats.multiplier);
}
void GameStageWorld::OpenInterstitial() { game.frontEnd.EnterState(game.FrontEndView(), Interstitial); }
