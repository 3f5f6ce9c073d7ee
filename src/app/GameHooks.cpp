// Where the game object calls into its subsystems. Grouped by subsystem so each can fill
// its own calls; a call whose subsystem has not arrived yet does nothing.
#include <cstdio>
#include "app/ConfigFile.h"
#include "app/DebugOverlay.h"
#include "app/Game.h"
#include "common/Random.h"
#include "physics/PhysicsConfig.h"
#include "platform/GraphicsDevice.h"

// Physics world.
void Game::LoadPhysicsConstants() { LoadPhysicsConfig(ConfigFile("PHYConfig")); }
void Game::CreateWorld() {
    world.hooks.startFlash = [this] { flashCounter = 40; };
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
void Game::LoadCharacters() {}
void Game::UpdateCharacters() {}

// Stage rules and scoring.
void Game::StartStage() {}
void Game::StepScript() {}
void Game::CheckStageEnd() {}
void Game::EndStage() {}
void Game::RunTally() {}
void Game::TickScoring() {}
void Game::DebugHealthKeys() {}
int Game::CurrentScore() const { return 0; }

void Game::SetInterstitialTexts(std::string& upper, std::string& lower) const {
    static const char* const kStageTitles[] = {"Cheat Mode", "Stage Two", "Stage Three"};
    char score[32];
    std::snprintf(score, sizeof score, "Score: %d", CurrentScore());
    lower = score;
    if (!stageWon)
        upper = "Game Over";
    else if (nextStage >= 1 && nextStage <= 3)
        upper = kStageTitles[nextStage - 1];
    else if (nextStage >= 4 && nextStage <= 6)
        upper = "Challenge Mode!";
    else
        upper = "Bonus Stage!";
}
