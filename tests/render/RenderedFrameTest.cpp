// Real frames drawn through the OpenGL device and read back: the 2-D space, textures,
// the backdrop, lit boxes, buried boxes, text and the loss and return of the device.
#include <chrono>
#include <cstdlib>
#include <thread>
#include "GlTestWindow.h"
#include "NativeWindowId.h"
#include "common/Random.h"
#include "physics/Body.h"
#include "platform/ImageFile.h"
#include "platform/SystemFonts.h"
#include "render/Effects.h"
#include "render/Shapes.h"

namespace {
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A 32-bit picture of one colour with its top row in another.
ImageData Picture(int width, int height, uint32_t rgba, uint32_t topRowRgba) {
    ImageData image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = 32;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = y == 0 ? topRowRgba : rgba;
            image.rgba.insert(image.rgba.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return image;
}

void BlackClear(Renderer& renderer) {
    renderer.clearColor[0] = renderer.clearColor[1] = renderer.clearColor[2] = 0;
    renderer.BeginFrame(true);
}
}  // namespace

// Whatever the window size, the 2-D space is 1024 x 768 with y going up, in the largest 4:3
// area of the window, centred, with black margins beside it.
class TwoDimensionalSpace : public GlTestWindow, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TwoDimensionalSpace, RectangleAtYZeroLiesAlongTheBottomEdge) {
    const auto [w, h] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(w, h));
    BlackClear(*renderer);
    renderer->Begin2D();
    renderer->ResetMaterial();
    renderer->DrawRect2D(0, 0, 1024, 192, 0xFFFF0000, 0.5f);  // the bottom quarter
    renderer->DrawRect2D(0, 0, 1024, 768, 0x20FFFFFF, 0.5f);   // a veil over all of the layout
    ReadFrame();
    const int layoutWidth = std::min(w, h * 4 / 3), layoutHeight = layoutWidth * 3 / 4;
    const int left = (w - layoutWidth) / 2, bottom = (h - layoutHeight) / 2;  // rows counted from the bottom
    EXPECT_GT(Pixel(w / 2, bottom + 1).r, 200);
    EXPECT_GT(Pixel(left + layoutWidth - 2, bottom + layoutHeight / 4 - 3).r, 200);
    const Rgb veil = Pixel(w / 2, bottom + layoutHeight / 4 + 3);
    EXPECT_GT(veil.Sum(), 0);
    EXPECT_EQ(veil.r, veil.g) << "above the rectangle only the veil";
    EXPECT_GT(Pixel(w / 2, bottom + layoutHeight - 2).Sum(), 0) << "the veil reaches the layout's top";
    if (left > 0) {
        EXPECT_EQ(Pixel(left - 2, h / 2).Sum(), 0) << "left margin";
        EXPECT_EQ(Pixel(w - 1, h / 2).Sum(), 0) << "right margin";
    }
    if (bottom > 0) {
        EXPECT_EQ(Pixel(w / 2, 0).Sum(), 0) << "bottom margin";
        EXPECT_EQ(Pixel(w / 2, h - 1).Sum(), 0) << "top margin";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TwoDimensionalSpace,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(640, 400),
                                           std::make_pair(400, 400)));

TEST_F(GlTestWindow, PictureSitsBottomLeftInItsPowerOfTwoTextureTheRightWayUp) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    const ImageData picture = Picture(100, 60, 0x20C040FF, 0xFF0000FF);
    TextureSlot slot;
    renderer->LoadTexture(slot, &picture);
    EXPECT_EQ(slot.width, 128);
    EXPECT_EQ(slot.imageWidth, 100);
    EXPECT_EQ(slot.imageHeight, 60);

    BlackClear(*renderer);
    renderer->Begin2D();
    renderer->DrawSprite(slot, 0, 0, 1.0f, kOpaqueWhite);
    ReadFrame();
    const Rgb inside = Pixel(50, 20);
    EXPECT_GT(inside.g, 150);
    EXPECT_LT(inside.r, 60);
    EXPECT_GT(Pixel(50, 59).r, 200) << "the picture's top row is drawn at its top";
    EXPECT_EQ(Pixel(110, 20).Sum(), 0) << "the padding right of the picture is transparent";
    EXPECT_EQ(Pixel(50, 70).Sum(), 0) << "the padding above the picture is transparent";
    renderer->ReleaseTexture(slot);
}

TEST_F(GlTestWindow, BackdropFollowsTheSchemeBlend) {
    ASSERT_NO_FATAL_FAILURE(Open(320, 240));
    const Rgba backdrops[4] = {renderer->schemes[0].backdrop, renderer->schemes[1].backdrop,
                               renderer->schemes[2].backdrop, renderer->schemes[3].backdrop};
    for (float position : {0.2f, 1.0f, 2.2f, 3.9f}) {
        renderer->blendPosition = position;
        renderer->BeginFrame(false);
        ReadFrame();
        const Rgba expected = SchemeBlend(backdrops, position);
        const Rgb seen = Pixel(160, 120);
        EXPECT_NEAR(seen.r, static_cast<int>(expected.r * 255.0f), 1) << position;
        EXPECT_NEAR(seen.g, static_cast<int>(expected.g * 255.0f), 1) << position;
        EXPECT_NEAR(seen.b, static_cast<int>(expected.b * 255.0f), 1) << position;
    }
}

// A box seen from above and in front: three faces, lit differently by the one light, all
// in the colour of the box's slot.
TEST_F(GlTestWindow, LitBoxShowsItsSlotColourWithDifferentlyLitFaces) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 300));
    renderer->colorSlots[3].current = Rgba{0.9f, 0.3f, 0.2f, 1.0f};
    renderer->camera.SetLookAt(Vec3(7, 6, -8), Vec3(0, 1, 0), Vec3(0, 0, 0));
    BoxBody box;
    box.paletteIndex = 3;
    BlackClear(*renderer);
    renderer->Begin3D();
    renderer->SetAmbient(0xFFC8C8C8);
    renderer->EnableMainLight(true);
    renderer->BindTexture(0);
    renderer->DrawBox(box);
    ReadFrame();
    Rgb faces[3];
    const Vec3 centres[3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    for (int i = 0; i < 3; ++i) {
        faces[i] = PixelAt(centres[i]);
        EXPECT_GT(faces[i].r, faces[i].g + 20) << "face " << i << " keeps the slot's hue";
        EXPECT_GT(faces[i].g, faces[i].b - 10) << "face " << i;
    }
    EXPECT_GT(faces[0].Sum(), faces[1].Sum() + 30) << "the top faces the light";
    EXPECT_GT(faces[1].Sum(), faces[2].Sum() + 30) << "the +x side catches some of it, -z none";
}

// Boxes carry their colours in their vertices; a material set before them is still the one
// drawn with after them when it is set again unchanged.
TEST_F(GlTestWindow, MaterialSetAgainAfterABoxIsTheOneDrawnWith) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 300));
    renderer->camera.SetLookAt(Vec3(0, 8, -12), Vec3(0, 1, 0), Vec3(0, 0, 0));
    renderer->colorSlots[3].current = Rgba{0.1f, 0.3f, 0.95f, 1.0f};
    const auto cube = MakeCube(1.0f);
    auto drawRedCube = [&](float x) {
        device.SetTransform(TransformKind::World, TranslationMatrix(x, 0, 0));
        renderer->SetMaterialColor(Rgba{0.95f, 0.1f, 0.1f, 1.0f});
        device.DrawPrimitiveFromMemory(Primitive::TriangleList, 12, cube.data(), sizeof(WorldVertex));
    };
    BlackClear(*renderer);
    renderer->Begin3D();
    renderer->SetAmbient(0xFFC8C8C8);
    renderer->EnableMainLight(true);
    renderer->BindTexture(0);
    drawRedCube(-3);
    BoxBody box;
    box.paletteIndex = 3;
    renderer->DrawBox(box);
    drawRedCube(3);
    ReadFrame();
    for (float x : {-3.0f, 3.0f}) {
        const Rgb seen = PixelAt(Vec3(x, 1, 0));
        EXPECT_GT(seen.r, seen.b + 60) << "cube at x " << x;
    }
    const Rgb between = PixelAt(Vec3(0, 1, 0));
    EXPECT_GT(between.b, between.r + 60) << "the box between them";
}

TEST_F(GlTestWindow, BuriedBufferDrawsItsBoxesInTheSlotColour) {
    ASSERT_NO_FATAL_FAILURE(Open(400, 300));
    renderer->camera.SetLookAt(Vec3(0, 8, -12), Vec3(0, 1, 0), Vec3(0, 0, 0));
    renderer->colorSlots[7].current = Rgba{0.1f, 0.3f, 0.95f, 1.0f};
    renderer->AppendBuriedBox(7, TranslationMatrix(-3, 0, 0));
    renderer->AppendBuriedBox(7, TranslationMatrix(3, 0, 0));
    BlackClear(*renderer);
    renderer->Begin3D();
    renderer->DrawBuriedBoxes();
    ReadFrame();
    for (float x : {-3.0f, 3.0f}) {
        const Rgb seen = PixelAt(Vec3(x, 1, 0));
        EXPECT_GT(seen.b, seen.r + 60) << "box at x " << x;
    }
    EXPECT_EQ(PixelAt(Vec3(0, 0, 0)).Sum(), 0) << "nothing between the two boxes";

    renderer->ClearBuriedBoxes();
    BlackClear(*renderer);
    renderer->Begin3D();
    renderer->DrawBuriedBoxes();
    ReadFrame();
    EXPECT_EQ(PixelAt(Vec3(3, 1, 0)).Sum(), 0) << "an emptied buffer draws nothing";
}

// The inked pixels of a string lie in the box its measure predicts: from the pen to the
// pen plus the width, up to the height above the baseline and down to the lowest glyph. The
// same holds for letters beyond ASCII, and for a character only an installed font holds.
TEST_F(GlTestWindow, DrawnTextCoversWhatMeasureTextPredicts) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    renderer->fonts.LoadFonts(*renderer);
    struct Case {
        const char* text;
        char32_t lowest;  // the character reaching furthest below the baseline
    };
    const Case cases[] = {{"Vorpex Box", U'p'}, {"Entr\u00E9e \u0416\u0438\u0437\u043D\u044C", U'\u0416'},
                          {"\u2329Box\u232A", U'\u2329'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (std::string(c.text).find("\u2329") == 0 && SystemFontFor(U'\u2329').empty())
            continue;  // no installed font holds the bracket here: nothing to fall back on
        float measuredWidth = 0, measuredHeight = 0;
        renderer->MeasureText(1, c.text, 1.0f, measuredWidth, measuredHeight);
        ASSERT_GT(measuredWidth, 100.0f);
        const float x = 100, baseline = 300;
        BlackClear(*renderer);
        renderer->Begin2D();
        renderer->DrawText(1, c.text, 1.0f, x, baseline, 255, 255, 255, 255);
        ReadFrame();
        int left = width, right = -1, top = -1, bottom = height;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                if (Pixel(px, py).Sum() > 3 * 100) {
                    left = std::min(left, px), right = std::max(right, px);
                    top = std::max(top, py), bottom = std::min(bottom, py);
                }
        const int lowest = renderer->fonts.GlyphOf(0, c.lowest).minY;
        EXPECT_NEAR(left, x, 6);
        EXPECT_NEAR(right, x + measuredWidth, 8);
        EXPECT_NEAR(top, baseline + measuredHeight, 3);
        EXPECT_NEAR(bottom, baseline + lowest, 3);
    }
}

// Iconifying the window loses the device; restoring it gives the textures back, and the
// next frame draws as before.
TEST_F(GlTestWindow, IconifyAndRestoreReloadTexturesAndFramesDrawAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(320, 240));
    auto waitFor = [this](bool active) {
        for (int i = 0; i < 200 && window.IsActive() != active; ++i) {
            window.PollEvent();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return window.IsActive() == active;
    };
    // The window by its own id: a search by name walks the whole display, where another
    // test's window can vanish mid-walk and fail the search.
    const std::string id = CurrentX11WindowId();
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(std::system(("xdotool windowunmap --sync " + id).c_str()), 0);
    ASSERT_TRUE(waitFor(false));
    EXPECT_EQ(renderer->CheckDevice(), DeviceCheck::Lost);
    EXPECT_EQ(renderer->CheckDevice(), DeviceCheck::Lost);

    ASSERT_EQ(std::system(("xdotool windowmap --sync " + id).c_str()), 0);
    ASSERT_TRUE(waitFor(true));
    EXPECT_EQ(renderer->CheckDevice(), DeviceCheck::Restored);
    EXPECT_EQ(renderer->CheckDevice(), DeviceCheck::Ready);
    ASSERT_NE(renderer->textures[25].texture, 0u);
    EXPECT_EQ(renderer->textures[25].width, 64);

    const ImageData picture = Picture(64, 64, 0x2040F0FF, 0x2040F0FF);
    TextureSlot slot;
    renderer->LoadTexture(slot, &picture);
    for (int frame = 0; frame < 2; ++frame) {
        BlackClear(*renderer);
        renderer->Begin2D();
        renderer->DrawSprite(slot, 0, 0, 4.0f, kOpaqueWhite);
        renderer->DrawSprite(renderer->textures[25], 400, 300, 1.0f, kOpaqueWhite);  // the goal arrow
        ReadFrame();
        if (frame == 0) renderer->EndFrame();
    }
    // 256 x 256 units of the 1024 x 768 space are 80 x 80 pixels of this window.
    EXPECT_GT(Pixel(40, 40).b, 200);
    EXPECT_EQ(Pixel(100, 40).Sum(), 0);
    const Rgb arrow = Pixel(135, 106);
    EXPECT_GT(arrow.g, 150) << "a reloaded game texture draws";
    renderer->ReleaseTexture(slot);
}

// The blast's smoke and lettering stand in front of its fire spikes, which are drawn after
// them: wherever the spikes showed on their own, they must still show through.
TEST_F(GlTestWindow, BlastLetteringAndSmokeCutNoHolesInTheSpikesBehind) {
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    renderer->camera.SetLookAt(Vec3(0, 6, -45), Vec3(0, 1, 0), Vec3(0, 0, 0));
    auto drawBlast = [&](bool withSmoke) {
        SeedRandom(7);
        EffectList effects;
        effects.CreateEffect(BlastSpikesEffect, Vec3(0, 0, 0));
        if (withSmoke) effects.CreateEffect(BlastSmokeEffect, Vec3(0, 0, 0));
        for (int i = 0; i < 8; ++i) effects.UpdateEffects();
        BlackClear(*renderer);
        renderer->Begin3D();
        renderer->SetAmbient(0xFFFFFFFF);
        renderer->EnableMainLight(false);
        effects.DrawEffects(*renderer);
        ReadFrame();
        return pixels;
    };
    const std::vector<uint32_t> spikesAlone = drawBlast(false);
    const std::vector<uint32_t> withSmoke = drawBlast(true);
    auto sum = [](uint32_t p) { return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)); };
    int spikePixels = 0, holes = 0;
    for (size_t i = 0; i < spikesAlone.size(); ++i) {
        if (sum(spikesAlone[i]) < 90) continue;
        ++spikePixels;
        if (sum(withSmoke[i]) < 15) ++holes;
    }
    ASSERT_GT(spikePixels, 2000);
    EXPECT_EQ(holes, 0) << "of " << spikePixels << " spike pixels";
}
