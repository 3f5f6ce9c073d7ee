// Where the game object calls into its subsystems. Grouped by subsystem so each can fill
// its own calls; a call whose subsystem has not arrived yet does nothing.
#include <cmath>
#include <cstdio>
#include "core/ConfigFile.h"
#include "core/DebugOverlay.h"
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "core/Translation.h"
#include "common/Random.h"
#include "frontend/CreditsFile.h"
#include "physics/PhysicsConfig.h"
#include "render/ColorScheme.h"
#include "platform/GraphicsDevice.h"
#include "render/ColourAnimation.h"
#include "render/WorldConnection.h"
#include "rules/BombBlast.h"
#include "app/GameStageWorld.h"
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
    MoveTiles(world.tiles);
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
void Game::StartRenderer() {
    renderer.Initialise();
    ConnectWorldToRenderer(world, renderer);
    cast.hooks.cameraView = [this] { return renderer.camera.forward; };
    cast.hooks.playerMoving = [this] { renderer.camera.catchUp = 1.0f; };
    ConnectEffects();
}
// Fuse sparks follow their bombs for the world; the player's dash leaves a trail of dust.
void Game::ConnectEffects() {
    world.hooks.createFuseSpark = [this](const Vec3& at) { return effects.CreateEffect(FuseSparkEffect, at); };
    world.hooks.moveFuseSpark = [](Effect* spark, const Vec3& at) { spark->position = at; };
    world.hooks.finishFuseSpark = [](Effect* spark) { spark->finished = true; };
    cast.hooks.dashTrail = [this](const Vec3& at, const Vec3& direction) {
        effects.CreateEffect(DashTrailEffect, at)->SetDirection(direction, renderer.camera.forward);
    };
}
bool Game::DeviceLost() {
    switch (renderer.CheckDevice()) {
    case DeviceCheck::Lost:
        MusicOnDeviceLost();
        return true;
    case DeviceCheck::Restored:
        ReloadFrontEndImages();
        MusicOnDeviceRestored();
        return false;
    case DeviceCheck::DriverError:
        quit = true;
        return false;
    default:
        return false;
    }
}
void Game::UpdateColoursAndCamera() {
    renderer.SetViewportBlend(FrontEndViewportBlend());
    renderer.UpdateSlotColors();
    if (!renderer.freezeBlend) renderer.blendPosition = ComputeColourBlend();
    renderer.camera.UpdateCamera(CameraState());
}
// With "Continue" highlighted the title previews the colours of the stage it would start.
float Game::ComputeColourBlend() {
    BlendInputs inputs;
    inputs.stage = run.stage;
    inputs.progress = run.script.Progress();
    inputs.onTitle = frontEnd.state == MainMenu || (frontEnd.state == Options && frontEnd.optionsReturn == MainMenu);
    inputs.continueStage = run.continueStage;
    inputs.continueHighlighted = inputs.onTitle && frontEnd.HighlightedEntry() == kMenuContinue;
    const BlendResult blend = ComputeBlend(colourState, inputs);
    if (blend.thunder) sound.PlayEffect(SoundEffect::Thunder);
    return blend.position;
}
// The crowd the camera keeps in view: the player and every enemy still in play.
CameraInputs Game::CameraState() const {
    CameraInputs state;
    state.mode = run.mode;
    state.interstitial = frontEnd.state == Interstitial;
    state.player = cast.player.position;
    for (const auto& character : cast.characters)
        if (character->active)
            state.enemies.push_back(CrowdMember{character->position, static_cast<float>(character->cameraWeight)});
    CameraKeys& keys = state.keys;
    keys.debugHotKeys = input.useDebugHotKeys;
    keys.leftShift = input.KeyDown(Key::LeftShift);
    keys.w = input.KeyDown(Key::W);
    keys.a = input.KeyDown(Key::A);
    keys.s = input.KeyDown(Key::S);
    keys.d = input.KeyDown(Key::D);
    keys.q = input.KeyDown(Key::Q);
    keys.e = input.KeyDown(Key::E);
    keys.cameraLeft = input.ActionDown(ActionCameraLeft);
    keys.cameraRight = input.ActionDown(ActionCameraRight);
    keys.cameraUp = input.ActionDown(ActionCameraUp);
    keys.cameraDown = input.ActionDown(ActionCameraDown);
    return state;
}
void Game::DebugBlendKeys() {
    renderer.DebugBlendKeys(input.KeyDown(Key::N), input.KeyDown(Key::M), input.KeyDown(Key::B));
}
void Game::DebugInterpKey() {
    if (input.ActionDown(ActionDbgInterp)) renderer.DebugBlendKeys(false, true, false);
}
void Game::BeginFrame() { renderer.BeginFrame(run.mode == StageRun::Idle); }
void Game::Begin3D() { renderer.Begin3D(); }
void Game::DrawWorld() {
    renderer.ResetMaterial();
    renderer.SetMaterialColor(Rgba{0, 0, 0, 1});
    platform.graphics->SetTransform(TransformKind::World, Matrix4::Identity());
    DrawDoorways();
    DrawWorldPass();
    renderer.SetAmbient(0xFFFFFFFF);
    renderer.EnableMainLight(false);
    DrawEffects();
    DrawScorePopups();
    DrawLateWorldPass();
    renderer.SetAmbient(0xFFC8C8C8);
    renderer.EnableMainLight(true);
    if (input.useDebugHotKeys && input.KeyDown(Key::RightShift)) DrawDebugMarkers();
}
WorldPassInputs Game::WorldPassState() {
    WorldPassInputs pass;
    pass.world = &world;
    pass.mode = run.mode;
    pass.stage = run.stage;
    pass.player = &cast.player;
    pass.goalReachable = &run.goalReachable;
    pass.menuOverlayAlpha = frontEnd.overlayAlpha;
    pass.drawMenuPanel = [this] { frontEnd.DrawOverlayPanel(renderer); };
    pass.drawPlayerOnTop = [this] { DrawPlayerOnTop(); };
    if (!drawingAgain) {
        pass.toggleBoxes = picturePresses.toggleBoxes;
        pass.toggleSpheres = picturePresses.toggleSpheres;
        pass.toggleShellCulling = picturePresses.toggleShellCulling;
    }
    return pass;
}
void Game::DrawWorldPass() {
    WorldPassInputs pass = WorldPassState();
    renderer.DrawWorld(pass);
}
void Game::DrawLateWorldPass() {
    WorldPassInputs pass = WorldPassState();
    renderer.DrawLateWorld(pass);
}
// The wall-entry doorways, the running effects and the score pop-ups come with the effects.
void Game::DrawDoorways() { wallMarks.DrawWallMarks(renderer, 30.0f - 6.0f * static_cast<float>(world.missingWallRows)); }
void Game::DrawEffects() { effects.DrawEffects(renderer); }
// Pop-ups stand still while the game is paused or the pause key is held, and keep out of
// the status bars while those are up, and off the player's head.
void Game::DrawScorePopups() {
    const bool frozen = run.mode == StageRun::Paused || input.ActionDown(ActionPause);
    std::vector<HudBox> keepOut = frontEnd.state == InGame
                                      ? ShownStatusBarBoxes(renderer, run, frontEnd.playHint.current != -1)
                                      : std::vector<HudBox>{};
    keepOut.push_back(HeadKeepOut(PlayerHeadOnScreen()));
    scorePopups.DrawScorePopups(renderer, frozen, keepOut);
}
// The player's facing line from above its head, and the world's three axes.
void Game::DrawDebugMarkers() {
    renderer.ResetMaterial();
    platform.graphics->SetTransform(TransformKind::World, Matrix4::Identity());
    const Vec3 head = cast.player.position + Vec3(0, 10, 0);
    const Vec3 facing(std::cos(cast.player.facing), 0.0f, std::sin(cast.player.facing));
    renderer.DrawLine3D(head, head + facing * 10.0f);
    renderer.DrawLine3D(Vec3(0, 0, 0), Vec3(10, 0, 0));
    renderer.DrawLine3D(Vec3(0, 0, 0), Vec3(0, 10, 0));
    renderer.DrawLine3D(Vec3(0, 0, 0), Vec3(0, 0, 10));
}
// After a stage is won the player's body is drawn over everything, walls included.
void Game::DrawPlayerOnTop() {
    const Model& model = cast.player.model;
    renderer.SetAmbient(0xFFC8C8C8);
    renderer.EnableMainLight(true);
    renderer.BindTexture(0);
    for (const BodySlot& slot : model.boxes)
        if (slot.bodyIndex >= 0) renderer.DrawBox(world.boxPool[slot.bodyIndex]);
    renderer.BeginSpheres(2);
    for (const BodySlot& slot : model.spheres)
        if (slot.bodyIndex >= 0) renderer.DrawSphere(world.spherePool[slot.bodyIndex]);
    renderer.EndSpheres();
    renderer.ResetMaterial();
    renderer.BindShape(Quad15);
    renderer.BindTexture(5);
    for (const BodySlot& slot : model.spheres) {
        if (slot.bodyIndex < 0) continue;
        const Vec3& p = world.spherePool[slot.bodyIndex].pos;
        platform.graphics->SetTransform(TransformKind::World, TranslationMatrix(p.x, p.y, p.z));
        renderer.DrawBillboard();
    }
}
void Game::DrawFlash() {
    renderer.ResetMaterial();
    renderer.DrawFlash(static_cast<int>(static_cast<float>(flashCounter) * 6.375f));
}
void Game::DrawHud() { hud.DrawStatusBars(HudState()); }
HudView Game::HudState() {
    return HudView{renderer, run, tally, intro.counter, PlayerHeadOnScreen(), ControlWordsFor(input)};
}
ScreenSpot Game::PlayerHeadOnScreen() const {
    const std::vector<BodySlot>& spheres = cast.player.model.spheres;
    if (spheres.empty() || spheres[0].bodyIndex < 0) return {};
    const SphereBody& head = world.spherePool[spheres[0].bodyIndex];
    return SphereOnScreen(head.pos, head.radius, renderer.camera.view, renderer.projection, renderer.camera.nearClip,
                          renderer.LayoutShareOfScreen());
}
void Game::Begin2D() { renderer.Begin2D(); }
void Game::DrawModeOverlay() {
    switch (run.mode) {
    case StageRun::StageIntro: hud.DrawStageIntro(HudState()); break;
    case StageRun::StageTally: hud.DrawStageTally(HudState()); break;
    case StageRun::BonusTally: hud.DrawBonusTally(HudState()); break;
    default: break;
    }
    hud.escapeBanner.Draw(renderer, renderer.reduceFlashing);
}
void Game::DrawDebugStatistics() {
    debugOverlay.Draw([this](int font, const std::string& text, float scale, float x, float y, int a, int r, int g,
                             int b) { renderer.DrawText(font, text, scale, x, y, a, r, g, b); });
}
void Game::GatherPicturePresses() {
    PicturePresses& p = picturePresses;
    p.screenshot = p.screenshot || input.KeyPressed(Key::F11);
    if (!input.useDebugHotKeys) return;
    p.toggleBoxes = p.toggleBoxes || input.KeyPressed(Key::F1);
    p.toggleSpheres = p.toggleSpheres || input.KeyPressed(Key::F2);
    p.toggleShellCulling = p.toggleShellCulling || input.KeyPressed(Key::F3);
}
void Game::EndFrame() {
    if (drawingAgain) {
        renderer.EndFrame(false);
        return;
    }
    // A replay being watched asks for its screenshot itself: its keys are the recording's.
    renderer.EndFrame(picturePresses.screenshot || screenshotAsked);
    picturePresses = PicturePresses{};
    screenshotAsked = false;
}
void Game::UpdateEffects() { effects.UpdateEffects(); }
// What the frame's picture shows moves on once a game frame, never as it is drawn: a picture
// may be drawn several times a frame or not at all, and the effects' order, the lettering's
// shake and the banner's clicks all reach the game's one generator. They go where the
// frame's picture would draw the world and the status bars, the effects first.
void Game::StepShownWorld() {
    if (hud.escapeBanner.Step(run)) sound.PlayCue(SoundEffect::Escape);
    if (!worldActive) return;
    effects.StepShown(renderer.camera.eye);
    if (frontEnd.state != InGame) return;
    const BonusEvent* banner = ShownBanner(run);
    if (!banner || banner->kind != ChainBonus) return;
    // A click as the counted number changes, a ring once it is reached. The next number
    // is rounded as the click has always been timed by, not quite as it is shown.
    const int f = banner->framesLeft;
    const int next = static_cast<int>(static_cast<float>(banner->value) * static_cast<float>(81 - f) * 0.05f);
    if (f >= 61 && f < 80 && ChainCountShown(banner->value, f) != next) sound.PlayEffect(SoundEffect::ChainClick);
    if (f == 60) sound.PlayEffect(SoundEffect::ChaChing);
}
void Game::ClearEffects() { effects.ClearEffects(); }
void Game::ReleaseRenderer() { renderer.Release(); }

// Text.
void Game::StartFonts() {
    renderer.fonts.LoadFonts(renderer);
    OfferLanguages([this](const std::string& letters) { return renderer.fonts.CanDraw(letters); });
}
void Game::ShutdownFonts() { renderer.fonts.ReleaseFonts(renderer); }

// Sound and music.
void Game::StartSound() { sound.StartSound(); }
void Game::UpdateMusic() { sound.UpdateMusic(); }
void Game::PauseMusic() { sound.HoldMusic(MusicHold::Pause); }
void Game::CloseSound() { sound.Close(); }
// The song winds down while the window is iconified and back up when it returns.
void Game::MusicOnDeviceLost() { sound.HoldMusic(MusicHold::Focus); }
void Game::MusicOnDeviceRestored() { sound.ReleaseMusic(MusicHold::Focus); }

// Front end.
void Game::DrawFrontEndBackground() { frontEnd.Draw(renderer, 0); }
void Game::DrawFrontEndForeground() { frontEnd.Draw(renderer, 1); }
void Game::ShowPlayHint(int hint) { frontEnd.playHint.Show(hint); }
void Game::HidePlayHint() { frontEnd.playHint.Hide(); }
void Game::LoadCredits() {
    credits = ::LoadCredits();
    creditsLanguage.reset();
    FollowLanguageInCredits();
}
// A language chosen in Options shows at once in the credits' headings.
void Game::FollowLanguageInCredits() {
    if (creditsLanguage == LanguageInForce()) return;
    creditsLanguage = LanguageInForce();
    frontEnd.creditLines = CreditsInLanguage(credits);
}
// The strip along the top makes way for the player's head like the status bars.
void Game::DrawPlayHint() { frontEnd.playHint.Draw(renderer, hud.Strength("hint strip")); }
float Game::FrontEndViewportBlend() const { return frontEnd.ViewportBlend(); }
// The logo screen's picture is made again after the graphics device was reset.
void Game::ReloadFrontEndImages() { frontEnd.ReloadLogo(renderer); }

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
    hooks.stageWon = [this] { PlayerEscaped(run, *stageWorld); };
    hooks.enemyKnockedDown = [this] { CountKnockdown(run); };
    hooks.inGame = [this] { return frontEnd.state == InGame; };
    hooks.inPlay = [this] { return run.mode == StageRun::Playing; };
    hooks.hintDone = [this](int hint) {
        if (hint >= 0 && hint < 8) run.hintDone[hint] = true;
    };
    hooks.hintsOn = [this] { run.hintsOn = true; };
    hooks.partColor = [colors = LoadSpecialColors()](const std::string& part, float(&rgba)[4]) {
        const Rgba c = GetSpecialColor(colors, part);
        rgba[0] = c.r, rgba[1] = c.g, rgba[2] = c.b, rgba[3] = c.a;
    };
}
void Game::PlacePlayer() {
    cast.stage = run.stage;
    SpawnCharacter(cast.player, KindPlayer);
}

// Stage rules and scoring.
void Game::ConnectRules() {
    stageWorld = std::make_unique<GameStageWorld>(*this);
    world.hooks.explodeBomb = [this](int sphere) { ExplodeBomb(world, *stageWorld, run.stats, run.hitTimer, sphere); };
    CastHooks& hooks = cast.hooks;
    hooks.damagePlayer = [this] { return run.stats.LoseHealth(); };
    hooks.enemyDefeated = [this](Character& victim) { stageWorld->EnemyDefeated(&victim); };
    hooks.countBowlingHit = [this] {
        if (run.stats.CountBowlingHit()) stageWorld->PlayEffect(SoundEffect::Bowling);
    };
    hooks.countWhirlwindHit = [this] { run.stats.CountWhirlwindHit(); };
    hooks.resetSwing = [this] { run.stats.whirlwindCount = 0; };
    hooks.queueBonus = [this](int kind, int value, int frames) {
        run.stats.bonusQueue.push_back({kind, value, frames});
    };
}
void Game::StartStage() { ::StartStage(run, *stageWorld); }
void Game::StepScript() { RunScriptStep(run.script, run.spawnCooldown, *stageWorld); }
void Game::CheckStageEnd() { ::CheckStageEnd(run, *stageWorld); }
void Game::EndStage() { ::EndStage(run, *stageWorld); }
bool Game::TallyKeyPressed() const {
    return input.ActionPressed(ActionAttack) || input.ActionPressed(ActionGrab1) ||
           input.ActionPressed(ActionGrab2) || input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
}
void Game::RunTally() {
    if (run.mode == StageRun::StageTally)
        RunStageTally(run, tally, *stageWorld, TallyKeyPressed());
    else
        RunBonusTally(run, tally, *stageWorld, TallyKeyPressed());
}
void Game::TickScoring() {
    if (run.stats.TickStats(run.longestChain)) run.hintDone[7] = true;  // the chain hint has been earned
    const int sound = run.stats.TickBonusQueue();
    if (sound >= 0) stageWorld->PlayEffect(sound);
}
void Game::DebugHealthKeys() {
    Meter& health = run.stats.health;
    if (input.KeyPressed(Key::O)) health.Add(-health.step);
    if (input.KeyPressed(Key::P)) {
        health.Add(health.step);
        run.healthCheatUsed = true;
    }
}
