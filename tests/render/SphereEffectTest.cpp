// The shader effects as the real device reads them, and the sphere effect's picture: each
// sphere on a flat card, every pixel at the true sphere's depth and shade.
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include "GlTestWindow.h"

namespace {
// The effect text written to a file of its own for the device to read.
std::string EffectFile(const std::string& text) {
    const std::string path = "/tmp/vorpex-effect-" + std::to_string(getpid()) + ".fx";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const char* const kVertexStage = "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n";
const char* const kFragmentStage = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
}  // namespace

TEST_F(GlTestWindow, EffectsLoadFromTheirStageMarkersOrNotAtAll) {
    ASSERT_NO_FATAL_FAILURE(Open(64, 64));
    ASSERT_TRUE(device.SupportsEffects());
    for (const char* shipped : {"fx/sphereVS.fx", "fx/bombVS.fx"}) {
        const EffectId effect = device.CreateEffectFromFile(shipped);
        EXPECT_NE(effect, 0u) << shipped;
        device.ReleaseEffect(effect);
    }
    const std::string vertex = std::string("// @vertex\n") + kVertexStage;
    const std::string fragment = std::string("// @fragment\n") + kFragmentStage;
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"both stages after a comment", "// a header\n" + vertex + fragment, true},
        {"no markers", std::string(kVertexStage) + kFragmentStage, false},
        {"no fragment stage", vertex, false},
        {"the stages the wrong way round", fragment + vertex, false},
        {"a stage that does not compile", vertex + "// @fragment\n#version 120\nvoid main() { oops }\n", false},
    };
    for (const auto& c : cases) {
        const std::string path = EffectFile(c.text);
        const EffectId effect = device.CreateEffectFromFile(path);
        EXPECT_EQ(effect != 0, c.loads) << c.what;
        device.ReleaseEffect(effect);
        std::remove(path.c_str());
    }
    EXPECT_EQ(device.CreateEffectFromFile("fx/no-such-effect.fx"), 0u);
}

// A red sphere of radius 1.4 at the origin, seen straight on, with a white wall standing
// through it 0.7 in front of its centre: only the cap in front of the wall shows, a disc of
// radius sqrt(1.4^2 - 0.7^2) = 1.21, lit red at the top and inked near its edge. A card
// with one depth would show all of the sphere or none of it.
TEST_F(GlTestWindow, SphereEffectShowsTheTrueSphereCutByAWallThroughIt) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 400));
    renderer->camera.SetLookAt(Vec3(0, 0, -12), Vec3(0, 1, 0), Vec3(0, 0, 0));
    renderer->clearColor[0] = renderer->clearColor[1] = renderer->clearColor[2] = 0;
    renderer->BeginFrame(false);
    renderer->Begin3D();
    renderer->SetAmbient(0xFFFFFFFF);
    renderer->EnableMainLight(false);
    renderer->ResetMaterial();
    device.SetRenderState(RenderState::CullMode, CullNone);
    renderer->DrawQuad3D(Vec3(-4, -4, -0.7f), Vec3(4, -4, -0.7f), Vec3(-4, 4, -0.7f), Vec3(4, 4, -0.7f));
    device.SetRenderState(RenderState::CullMode, CullCounterClockwise);
    renderer->SetAmbient(0xFFC8C8C8);
    renderer->EnableMainLight(true);
    SphereBody sphere;
    for (auto& phase : sphere.phaseColors) phase[0] = 0.9f, phase[1] = 0.1f, phase[2] = 0.1f, phase[3] = 1.0f;
    renderer->BeginSpheres(1);
    renderer->DrawSphere(sphere);
    renderer->EndSpheres();
    ReadFrame();

    auto seen = [&](float x, float y) { return PixelAt(Vec3(x, y, -0.7f)); };
    const Rgb top = seen(0, 0.9f);
    EXPECT_GT(top.r, 150) << "lit side of the cap";
    EXPECT_LT(top.g, 80);
    EXPECT_LT(seen(0, 0).g, 80) << "the middle of the cap";
    const Rgb rim = seen(-1.15f, 0);
    EXPECT_LT(rim.Sum(), 3 * 120) << "ink where the surface turns away, inside the cut";
    for (const auto& [x, y] : {std::pair{0.0f, 1.32f}, {-1.32f, 0.0f}, {0.0f, -1.32f}, {1.6f, 0.0f}}) {
        const Rgb wall = seen(x, y);
        EXPECT_GT(wall.Sum(), 3 * 200) << "the wall hides the sphere behind it at (" << x << ", " << y << ")";
    }
}
