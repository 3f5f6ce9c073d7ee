// What a new player must find on the screen, looked for in real frames of the game: the
// goal arrow on a wall of the arrow's own green, the player's figure among enemies of every
// kind, the clock's digits over red, a pop-up at the edge of the view and the banner of
// getting out. With VORPEX_SCREENSHOT_DIR set, each frame is kept as a PNG.
#include <gtest/gtest.h>
#include "PresentationFrames.h"
#include "physics/Grid.h"
#include "physics/WayOut.h"
#include "render/ClockPlate.h"
#include "render/ScreenSpot.h"
#include "rules/ScriptRunner.h"

namespace {
class ReadabilityFrames : public PresentationFrames {
protected:
    ScreenSpot OnScreen(const Vec3& at) const {
        const Renderer& r = game->renderer;
        return SphereOnScreen(at, 1.0f, r.camera.view, r.projection, r.camera.nearClip, r.LayoutShareOfScreen());
    }
    // Every arena tile, walls and floor, in one colour in every scheme.
    void PaintArena(float r, float g, float b) {
        for (ArenaTile& tile : game->world.tiles)
            for (auto& c : tile.colors) c[0] = r, c[1] = g, c[2] = b, c[3] = 1.0f;
    }
    template <typename Test>
    int Around(const ScreenSpot& spot, int half, Test test) const {
        const int x = static_cast<int>(spot.x), y = static_cast<int>(spot.y);
        return CountPixels(std::max(0, x - half), std::max(0, y - half), std::min(1024, x + half), std::min(768, y + half), test);
    }
};

bool Near(const Rgb& p, int r, int g, int b, int within) {
    return std::abs(p.r - r) <= within && std::abs(p.g - g) <= within && std::abs(p.b - b) <= within;
}
bool Cyan(const Rgb& p) { return p.r < 140 && p.g > 190 && p.b > 210; }
bool Yellow(const Rgb& p) { return p.r > 200 && p.g > 190 && p.b < 110; }
}  // namespace

// At the end of stage 1 the walls are green, as the old pale green arrows were: a pile high
// enough by the far wall brings up an arrow that is dark on that wall, ringed in light.
TEST_F(ReadabilityFrames, GoalArrowStandsOutOnAGreenWall) {
    StartPlaying();
    game->Update();
    PaintArena(0.35f, 0.8f, 0.3f);
    game->Render();
    int side = 0;
    while (side < kWallCount && !(game->renderer.pass.wallMask & (1 << side))) ++side;
    ASSERT_LT(side, kWallCount);
    // A block of resting boxes by that wall over the middle stretch, up past the wall top.
    const Vec3 exit = ExitSpot(side, 4);
    const float inward = side % 2 == 0 ? 2.0f : -2.0f, outer = side % 2 == 0 ? -29.0f : 29.0f;
    for (int across = 0; across < 7; ++across)
        for (int along = -3; along <= 3; ++along)
            for (int layer = 0; layer < 7; ++layer) {
                BoxBody box;
                const float a = outer + inward * static_cast<float>(across), b = (side < 2 ? exit.z : exit.x) + 2.0f * along;
                box.pos = box.prevPos = side < 2 ? Vec3(a, -29.0f + 2.0f * layer, b) : Vec3(b, -29.0f + 2.0f * layer, a);
                box.asleep = true;
                box.paletteIndex = 0;
                game->world.AllocateBox(box);
            }
    BinBodies(game->world);
    ASSERT_TRUE(WayOutAt(game->world, side, 4));
    // Long enough for the status bars over the arrows to fade.
    for (int i = 0; i < 5; ++i) game->Render();
    Frame("marker_on_green_wall");
    ASSERT_NE(game->renderer.pass.exitsMarked, 0u);
    EXPECT_GE(game->renderer.pass.markerContrast, 3.0f);
    // The arrows stand in the middle of the top edge, where the health label and the pips
    // are: those give way to them, the score in its corner does not.
    EXPECT_LT(game->hud.Strength("health label"), 0.5f);
    EXPECT_EQ(game->hud.Strength("score"), 1.0f);
    // The arrow's upper half stands against the sky over the wall top, clear of the pile.
    const float across = side % 2 == 0 ? -33.0f : 33.0f, along = side < 2 ? exit.z : exit.x;
    const Vec3 upper = side < 2 ? Vec3(across, -13.5f, along) : Vec3(along, -13.5f, across);
    const ScreenSpot spot = OnScreen(upper);
    ASSERT_TRUE(spot.onScreen);
    const int dark = Around(spot, 15, [](const Rgb& p) { return Near(p, 13, 10, 31, 25); });
    const int light = Around(spot, 40, [](const Rgb& p) { return Near(p, 255, 237, 76, 40); });
    EXPECT_GT(dark, 100) << "the arrow, dark on the green wall";
    EXPECT_GT(light, 20) << "its light rim";
}

// One enemy of every kind around the player: only the player wears the cyan head and hands,
// and the ring at the feet is cyan too.
TEST_F(ReadabilityFrames, PlayerStandsOutAmongEnemiesOfEveryKind) {
    StartPlaying();
    game->Update();
    const Vec3 p = game->cast.player.position;
    const int codes[] = {FodderCode, ThugCode, NinjaCode, WildmanCode, BodderCode};
    for (int i = 0; i < 5; ++i) {
        const float a = 1.2566f * static_cast<float>(i);
        const Vec3 at = p + Vec3(7.0f * std::cos(a), 0.0f, 7.0f * std::sin(a));
        game->stageWorld->SpawnEnemy(codes[i], at, at);
    }
    for (int i = 0; i < 45; ++i) game->Update();
    Frame("player_in_melee");
    const int cyan = CountPixels(0, 0, 1024, 768, Cyan);
    EXPECT_GT(cyan, 400);
    // Away from the player (its head, hands and the ring at its feet) nothing is cyan.
    const ScreenSpot player = OnScreen(game->cast.player.position + Vec3(0, 4, 0));
    ASSERT_TRUE(player.onScreen);
    const float reach = 9.0f * player.radius;
    const int away = CountPixels(0, 0, 1024, 768, [&](const Rgb& p) { return Cyan(p); }) -
                     Around(player, static_cast<int>(reach), Cyan);
    EXPECT_LT(away, 40) << "the enemies bring no cyan of their own";
    // No enemy's sphere is near the player's cyan.
    for (int kind : {KindFodder, KindThug, KindNinja, KindWildman})
        for (const auto& enemy : game->cast.characters)
            if (enemy->kind == kind)
                for (const BodySlot& slot : enemy->model.spheres)
                    if (slot.bodyIndex >= 0) {
                        const float* rgba = game->world.spherePool[slot.bodyIndex].color;
                        EXPECT_FALSE(rgba[0] < 0.5f && rgba[1] > 0.75f && rgba[2] > 0.85f) << "kind " << kind;
                    }
}

// Over a red arena the clock's digits still read: light on their dark plate.
TEST_F(ReadabilityFrames, ClockDigitsReadOverRed) {
    StartPlaying();
    PaintArena(0.9f, 0.1f, 0.1f);
    game->Update();
    Frame("clock_over_red");
    const HudBox plate = ClockPlateBox(game->renderer, game->run);
    const int x0 = static_cast<int>(plate.x0), y0 = static_cast<int>(plate.y0);
    const int x1 = static_cast<int>(plate.x1), y1 = static_cast<int>(plate.y1);
    const int area = (x1 - x0) * (y1 - y0);
    const int digits = CountPixels(x0, y0, x1, y1, [](const Rgb& p) { return p.r > 220 && p.g > 200 && p.b > 160; });
    const int red = CountPixels(x0, y0, x1, y1, [](const Rgb& p) { return p.r > 150 && p.g < 90 && p.b < 90; });
    EXPECT_GT(digits, area / 20);
    EXPECT_LT(red, area / 20);
}

// A pop-up whose point lies at the right edge of the view is drawn whole, inside the screen.
TEST_F(ReadabilityFrames, PopupAtTheViewsEdgeIsDrawnWhole) {
    StartPlaying();
    game->Update();
    const Camera& camera = game->renderer.camera;
    Vec3 at = camera.target;
    for (int i = 0; i < 400 && OnScreen(at).x < 1020.0f; ++i) at -= Normalize(camera.side) * 0.25f;
    game->scorePopups.AddScorePopup(at, 500, 4);
    for (int i = 0; i < 8; ++i) {
        game->Update();
        game->Render();
    }
    Frame("popup_at_the_edge");
    int right = 0;
    const int yellow = CountPixels(0, 0, 1024, 768, [&](const Rgb& p) { return Yellow(p); });
    for (int x = 1014; x < 1024; ++x) right += CountPixels(x, 0, x + 1, 768, Yellow);
    EXPECT_GT(yellow, 150);
    EXPECT_EQ(right, 0) << "nothing of it reaches the edge";
}

// Getting out of the box: "You Got Out!" in the middle while the tally's gauge slides in.
TEST_F(ReadabilityFrames, EscapeBannerShowsAsTheTallyBegins) {
    StartPlaying();
    game->Update();
    game->run.mode = StageRun::StageTally;
    game->run.stageWon = true;
    game->tally.phase = 0;
    game->hud.escapeBanner.frames = 12;
    Frame("escape_banner");
    EXPECT_GT(CountPixels(200, 380, 824, 520, Yellow), 1500);
}

// What the player holds glows light over everything else; nothing glows with empty hands.
TEST_F(ReadabilityFrames, WhatThePlayerHoldsGlows) {
    StartPlaying();
    const Vec3 at = game->cast.player.position + Vec3(6.0f, 0.0f, 0.0f);
    game->stageWorld->SpawnEnemy(FodderCode, at, at);
    for (int i = 0; i < 45; ++i) game->Update();
    ASSERT_FALSE(game->cast.characters.empty());
    Frame("held_none");
    const std::vector<uint32_t> emptyHanded = shown.frame;
    game->cast.player.heldLeft = game->cast.characters.front().get();
    Frame("held_glow");
    game->cast.player.heldLeft = nullptr;
    int lighter = 0, darker = 0;
    // Below the hint strip, whose text scrolls on from picture to picture.
    for (size_t i = 40 * 1024; i < emptyHanded.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += static_cast<int>((shown.frame[i] >> shift) & 255) - static_cast<int>((emptyHanded[i] >> shift) & 255);
        lighter += d > 60;
        darker += d < -60;
    }
    EXPECT_GT(lighter, 300);
    EXPECT_LT(darker, lighter / 10);
}
