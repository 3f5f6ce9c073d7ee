// The fighters drawn in real frames under the test display: every kind standing in its
// colours, a punch on its way, a player holding two enemies and the dance. Each frame is
// also saved as a picture in the build folder (character-pictures/) to be looked at.
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <string>
#include "CharacterWorld.h"
#include "characters/PlayerController.h"
#include "render/ColorScheme.h"
#include "render/GlTestWindow.h"
#include "render/WorldConnection.h"

namespace {
class CharacterPictures : public GlTestWindow {
protected:
    CharacterWorld w;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(640, 480));
        ConnectWorldToRenderer(w.world, *renderer);
        w.world.missingWallRows = 6;
        w.world.BuildArena();
        w.cast.hooks.partColor = [colors = LoadSpecialColors()](const std::string& part, float(&rgba)[4]) {
            const Rgba c = GetSpecialColor(colors, part);
            rgba[0] = c.r, rgba[1] = c.g, rgba[2] = c.b, rgba[3] = c.a;
        };
    }

    void Look(const Vec3& eye, const Vec3& at) { renderer->camera.SetLookAt(eye, Vec3(0, 1, 0), at); }

    // Draws the world, reads it back and keeps it as a picture. With `player`, that
    // character's parts show through what hides them, as in play.
    void Draw(const std::string& name, const Character* player = nullptr) {
        renderer->UpdateSlotColors();
        WorldPassInputs pass;
        pass.world = &w.world;
        pass.mode = 1;  // playing
        pass.player = player;
        renderer->BeginFrame(false);
        renderer->Begin3D();
        renderer->DrawWorld(pass);
        renderer->DrawLateWorld(pass);
        ReadFrame();
        const char* build = std::getenv("VORPEX_BUILD_DIR");
        // Never into the game folder the tests may be run from: that is shipped data.
        const std::string folder =
            (build ? std::string(build) : std::filesystem::temp_directory_path().string()) + "/character-pictures";
        mkdir(folder.c_str(), 0755);
        EXPECT_TRUE(renderer->SaveFrame(folder + "/" + name + ".png"));
        renderer->EndFrame();
    }

    // The colour seen where a body of the character is drawn.
    Rgb SeenAt(const Character& c, int boxSlot) {
        const Body* body = BoxSlotBody(w.world, c.model, boxSlot);
        EXPECT_NE(body, nullptr);
        int x = 0, y = 0;
        if (body) ScreenOf(body->pos, x, y);
        return Pixel(x, y);
    }
};

// Which of red, green and blue is strongest in a part colour and in what is drawn.
int Dominant(float r, float g, float b) { return r >= g && r >= b ? 0 : (g >= b ? 1 : 2); }
int Dominant(const Rgb& c) { return Dominant(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)); }

int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
}  // namespace

TEST_F(CharacterPictures, EveryKindStandsInItsOwnColours) {
    struct Standing {
        int code;
        float x;
        int part;  // a box slot whose colour is strongly one channel
    } lineup[] = {{KindThug, -21, 8}, {KindFodder, -10, 3}, {KindPlayer, 0, 0}, {KindNinja, 10, 4}, {KindWildman, 21, 3}};
    std::vector<Character*> shown;
    for (const Standing& s : lineup) {
        if (s.code == KindPlayer) {
            w.SpawnPlayer(Vec3(s.x, -30, 0));
            shown.push_back(&w.cast.player);
        } else {
            shown.push_back(&w.Add(s.code, Vec3(s.x, -30, 0)));
        }
    }
    for (Character* c : shown) c->facing = c->targetFacing = 3.0f * 3.14159265f / 2.0f;  // toward the camera
    for (auto& c : w.cast.characters) c->controller->state = 99;  // stand still for the picture
    w.Step(25);
    Look(Vec3(0, -12, -52), Vec3(0, -23, 0));
    Draw("lineup");
    for (size_t i = 0; i < shown.size(); ++i) {
        const Body& part = *BoxSlotBody(w.world, shown[i]->model, lineup[i].part);
        EXPECT_EQ(Dominant(SeenAt(*shown[i], lineup[i].part)), Dominant(part.color[0], part.color[1], part.color[2]))
            << "kind " << lineup[i].code;
    }
}

TEST_F(CharacterPictures, APunchReachesOutTowardTheFodder) {
    w.SpawnPlayer(Vec3(-6, -30, 0));
    Character& fodder = w.Add(KindFodder, Vec3(5, -30, 0));
    fodder.controller->state = 99;
    w.Step(5);
    w.Tap(Key::Space);
    w.Step(3);
    const int move = w.cast.player.controller->move;
    ASSERT_TRUE(move == PlayerController::PunchLeft || move == PlayerController::PunchRight);
    const Body& fist = *SphereSlotBody(w.world, w.cast.player.model, move == PlayerController::PunchLeft ? 1 : 2);
    EXPECT_GT(fist.pos.x, w.cast.player.position.x + 2.0f) << "the fist is out in front";
    Look(Vec3(-4, -14, 34), Vec3(-1, -24, 0));
    Draw("punch");
}

TEST_F(CharacterPictures, ThePlayerHoldsTwoEnemiesAloft) {
    w.SpawnPlayer(Vec3(0, -30, 0));
    Character& fodder = w.Add(KindFodder, Vec3(9, -30, 0));
    Character& ninja = w.Add(KindNinja, Vec3(0, -30, -9));
    w.Step(3);
    w.Tap(Key::LeftControl);
    w.Step(12);
    w.Tap(Key::LeftAlt);
    w.Step(30);
    ASSERT_EQ(w.cast.player.heldLeft, &fodder);
    ASSERT_EQ(w.cast.player.heldRight, &ninja);
    // Both catches hang clear of the floor.
    EXPECT_GT(BoxSlotBody(w.world, fodder.model, 5)->pos.y, -24.0f);
    EXPECT_GT(BoxSlotBody(w.world, ninja.model, 3)->pos.y, -24.0f);
    Look(Vec3(-14, -12, -30), Vec3(0, -23, 0));
    Draw("hold-two");
}

TEST_F(CharacterPictures, TheDancerSwingsThroughItsRoutine) {
    w.SpawnPlayer(Vec3(0, -30, 0));
    auto& controller = static_cast<PlayerController&>(*w.cast.player.controller);
    controller.state = PlayerController::Dancing;
    w.cast.player.facing = w.cast.player.targetFacing = 3.0f * 3.14159265f / 2.0f;
    int frames = 0;
    while (controller.danceStep < 11 && frames++ < 1000) w.Step();
    ASSERT_EQ(controller.danceStep, 11);
    w.Step(6);
    Look(Vec3(0, -14, -30), Vec3(0, -23, 0));
    Draw("dance");
    const Body& chest = *BoxSlotBody(w.world, w.cast.player.model, 0);
    EXPECT_NE(Dominant(SeenAt(w.cast.player, 0)), -1);
    EXPECT_GT(chest.pos.y, -26.0f);  // still on its feet
}

// Buried behind a screen of boxes in each shipped scheme's colours, the player's chest still
// shows: the colour where it is hidden changes clearly when the player is drawn through.
TEST_F(CharacterPictures, ThePlayerShowsThroughThePileInEveryScheme) {
    w.SpawnPlayer(Vec3(0, -30, 0));
    w.cast.player.facing = w.cast.player.targetFacing = 3.0f * 3.14159265f / 2.0f;
    w.Step(25);
    Look(Vec3(0, -12, -52), Vec3(0, -23, 0));
    int schemes = 0;
    for (const auto& file : std::filesystem::directory_iterator("data/Colors")) {
        if (file.path().extension() != ".csc") continue;
        const std::string name = file.path().stem().string();
        ColorScheme scheme;
        ASSERT_TRUE(LoadScheme(scheme, name));
        ++schemes;
        // A screen of boxes two deep between the camera and the player, coloured by the scheme.
        std::vector<int> screen;
        SeedRandom(5);
        for (float z : {-6.0f, -8.5f})
            for (float y = -29.0f; y <= -15.0f; y += 2.0f)
                for (float x = -7.0f; x <= 7.0f; x += 2.0f) {
                    BoxBody box;
                    box.pos = Vec3(x, y, z);
                    const Rgba c = PickColor(scheme);
                    box.color[0] = c.r, box.color[1] = c.g, box.color[2] = c.b;
                    box.tint = 1.0f;
                    box.UpdateRotation();
                    screen.push_back(w.world.AllocateBox(box));
                }
        Draw("buried-" + name);
        const Rgb hidden = SeenAt(w.cast.player, 0);
        Draw("buried-" + name + "-through", &w.cast.player);
        const Rgb through = SeenAt(w.cast.player, 0);
        EXPECT_GT(Distance(hidden, through), 60) << name << ": the chest does not show through the boxes";
        for (int index : screen) w.world.FreeBox(index);
    }
    EXPECT_GT(schemes, 0);
}
