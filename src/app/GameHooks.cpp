// Where the game object calls into its subsystems. Grouped by subsystem so each can fill
// its own calls; a call whose subsystem has not arrived yet does nothing.
#include <cstdio>
#include "app/ConfigFile.h"
#include "app/DebugOverlay.h"
#include "app/Game.h"
#include "app/KeyCodes.h"
#include "common/Random.h"
#include "physics/PhysicsConfig.h"
#include "render/ColorScheme.h"
#include "platform/GraphicsDevice.h"
#include "rules/BombBlast.h"
#include "rules/GameStageWorld.h"
#include "rules/ScriptRunner.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"
#include "rules/Tally.h"

// Physics world.
void Game::LoadPhysicsConstants() { LoadPhysicsConfig(ConfigFile("PHYConfig")); }
void Game::CreateWorld() {
    world.hooks.startFlash = [this] { flashCounter = 40; };
    world.hooks.playSound = [this](int id) { sound.PlayEffect(id); };
    world.Init();
    world.BuildArena();
}
void Game::StepWorld() { world.Step(); }
void Game::StepCollapse() {
    world.Step();
    MoveTiles(world);
}
void Game::BlowArenaApart() { world.Explode(); }
void Game::DropDebugBodies() {
    if (input.ActionDown(ActionDbgDropCube))
        for (int i = 0; i < 5; ++i) world.DropRandomBox();
    if (input.ActionDown(ActionDbgDropSphere))
        for (int i = 0; i < 2; ++i) world.DropRandomSphere();
    if (input.ActionPressed(ActionDbgDisturb)) {
        const float x = RandomUnit() * 60.0f - 30.0f;
        const float z = RandomUnit() * 60.0f - 30.0f;
        world.SpawnSphere(x, 40.0f, z, true);
    }
}
int Game::BoxesInUse() const { return world.boxesInUse; }

// Renderer, camera, colours and effects.
void Game::StartRenderer() {}
bool Game::DeviceLost() { return platform.graphics->TestCooperativeLevel() != DeviceState::Ready; }
void Game::UpdateColoursAndCamera() {}
void Game::DebugBlendKeys() {}
void Game::DebugInterpKey() {}
void Game::BeginFrame() {
    platform.graphics->Clear(0x203040);
    platform.graphics->BeginScene();
}
void Game::Begin3D() {}
void Game::DrawWorld() {}
void Game::DrawFlash() {}
void Game::DrawHud() {}
void Game::Begin2D() {}
void Game::DrawModeOverlay() {}
void Game::DrawDebugStatistics() {
    debugOverlay.Draw([](int, const std::string&, float, float, float, int, int, int, int) {});
}
void Game::EndFrame() {
    platform.graphics->EndScene();
    platform.graphics->Present();
}
void Game::UpdateEffects() {}
void Game::ClearEffects() {}
void Game::ReleaseRenderer() {}

// Text.
void Game::StartFonts() {}
void Game::ShutdownFonts() {}

// Sound and music.
void Game::StartSound() { sound.StartSound(); }
void Game::UpdateMusic() { sound.UpdateMusic(); }
void Game::WindDownMusic() { sound.StartWindDown(); }
void Game::CloseSound() { sound.Close(); }

// Front end.
void Game::DrawFrontEndBackground() {}
void Game::DrawFrontEndForeground() {}
void Game::ShowPlayHint(int) {}
void Game::HidePlayHint() {}
void Game::LoadCredits() {}

// Characters.
void Game::LoadCharacters() {
    animations.Load();
    models.Load();
    cast.input = &input;
    world.characters = &castPhysics;
    ConnectCharacterHooks();
}
void Game::UpdateCharacters() { UpdateCast(cast); }
void Game::ConnectCharacterHooks() {
    CastHooks& hooks = cast.hooks;
    hooks.playSound = [this](int id) { sound.PlayEffect(id); };
    hooks.stageWon = [this] { PlayerEscaped(*this); };
    hooks.enemyKnockedDown = [this] { CountKnockdown(*this); };
    hooks.inGame = [this] { return frontEnd.state == InGame; };
    hooks.inPlay = [this] { return mode == Playing; };
    hooks.hintDone = [this](int hint) {
        if (hint >= 0 && hint < 8) hintDone[hint] = true;
    };
    hooks.hintsOn = [this] { hintsOn = true; };
    hooks.partColor = [colors = LoadSpecialColors()](const std::string& part, float(&rgba)[4]) {
        const Rgba c = GetSpecialColor(colors, part);
        rgba[0] = c.r, rgba[1] = c.g, rgba[2] = c.b, rgba[3] = c.a;
    };
}
void Game::PlacePlayer() {
    cast.stage = stage;
    SpawnCharacter(cast.player, KindPlayer);
}

// Stage rules and scoring.
void Game::ConnectRules() {
    stageWorld = std::make_unique<GameStageWorld>(*this);
    world.hooks.explodeBomb = [this](int sphere) { ExplodeBomb(world, *stageWorld, stats, hitTimer, sphere); };
    CastHooks& hooks = cast.hooks;
    hooks.damagePlayer = [this] { return stats.LoseHealth(); };
    hooks.enemyDefeated = [this](Character& victim) { stageWorld->EnemyDefeated(&victim); };
    hooks.countBowlingHit = [this] {
        if (stats.CountBowlingHit()) stageWorld->PlayEffect(SoundEffect::Bowling);
    };
    hooks.countWhirlwindHit = [this] { stats.CountWhirlwindHit(); };
    hooks.queueBonus = [this](int kind, int value, int frames) { stats.bonusQueue.push_back({kind, value, frames}); };
}
void Game::StartStage() { ::StartStage(*this); }
void Game::StepScript() { RunScriptStep(script, spawnCooldown, *stageWorld); }
void Game::CheckStageEnd() { ::CheckStageEnd(*this); }
void Game::EndStage() { ::EndStage(*this); }
void Game::RunTally() {
    if (mode == StageTally)
        RunStageTally(*this);
    else
        RunBonusTally(*this);
}
void Game::TickScoring() {
    if (stats.TickStats(longestChain)) hintDone[7] = true;  // the chain hint has been earned
    const int sound = stats.TickBonusQueue();
    if (sound >= 0) stageWorld->PlayEffect(sound);
}
void Game::DebugHealthKeys() {
    if (input.KeyPressed(Key::O)) stats.health.Add(-stats.health.step);
    if (input.KeyPressed(Key::P)) {
        stats.health.Add(stats.health.step);
        healthCheatUsed = true;
    }
}
int Game::CurrentScore() const { return stats.score; }

void Game::SetInterstitialTexts(std::string& upper, std::string& lower) const {
    char score[32];
    std::snprintf(score, sizeof score, "Score: %d", CurrentScore());
    lower = score;
    upper = InterstitialTitle(stageWon, nextStage);
}
