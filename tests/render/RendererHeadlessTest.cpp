// The renderer on the recording device: device creation and reset, the buried-box buffers,
// the bomb's pulse, the walls and spheres the world pass leaves out, text measuring and
// the camera's steps.
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <sstream>
#include "core/ConfigFile.h"
#include "core/Log.h"
#include "common/Angles.h"
#include "physics/Body.h"
#include "platform/HeadlessPlatform.h"
#include "render/Renderer.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// A file that can't be opened gives an empty string, so a log that was never written fails the
// caller's comparison instead of throwing.
std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

TEST(RendererDevice, CreationTriesTheFiveDeviceKindsInOrderUntilOneWorks) {
    const std::vector<std::pair<DeviceType, uint32_t>> order = {
        {DeviceType::Hardware, 16}, {DeviceType::Hardware, 64}, {DeviceType::Hardware, 32},
        {DeviceType::Reference, 64}, {DeviceType::Reference, 32}};
    // failing is how many attempts the device refuses before one succeeds. 0 lets the first kind
    // work, and 5 refuses the whole list, the one round where Initialise must return false.
    for (int failing = 0; failing <= 5; ++failing) {
        RecordingGraphicsDevice device;
        device.failingDeviceAttempts = failing;
        Renderer renderer(device);
        EXPECT_EQ(renderer.Initialise(), failing < 5) << failing;
        // One attempt follows the refused ones, capped at the length of the list: failing 2 gives
        // 3 attempts, while failing 5 would give 6 and stays at 5.
        const size_t tried = std::min(failing + 1, 5);
        const std::vector<std::pair<DeviceType, uint32_t>> expected(order.begin(), order.begin() + tried);
        EXPECT_EQ(device.deviceAttempts, expected);
        EXPECT_EQ(device.textures.empty(), failing == 5) << "no resources without a device";
    }
    // Without the graphics interface the search must not begin, so the list of attempts stays
    // empty, unlike the round above where all five were tried and refused.
    RecordingGraphicsDevice noInterface;
    noInterface.failInterface = true;
    Renderer renderer(noInterface);
    EXPECT_FALSE(renderer.Initialise());
    EXPECT_TRUE(noInterface.deviceAttempts.empty());
}

TEST(RendererDevice, LossWaitsAndAFailedResetIsLoggedWhileResourcesComeBackEmpty) {
    RecordingGraphicsDevice device;
    Renderer renderer(device);
    ASSERT_TRUE(renderer.Initialise());
    // The box goes in before the loss, so the zero triangle count checked at the end shows that
    // the slot was emptied and not merely never filled.
    renderer.AppendBuriedBox(4, Matrix4::Identity());
    device.state = DeviceState::Lost;
    EXPECT_EQ(renderer.CheckDevice(), DeviceCheck::Lost);

    ScopedWorkingDirectory folder;  // the slow log is written to the working directory
    device.state = DeviceState::ReadyForReset;
    // The reset fails, yet CheckDevice must still report Restored: the failure only reaches the
    // slow log, and the resources are created again all the same.
    device.failReset = true;
    EXPECT_EQ(renderer.CheckDevice(), DeviceCheck::Restored);
    EXPECT_EQ(FileText("slowlog.txt"), "Could not reset device after Alt-Tab\n");
    EXPECT_NE(renderer.colorSlots[4].buried.buffer, 0u);
    EXPECT_EQ(renderer.colorSlots[4].buried.triangleCount, 0) << "buried boxes are not rebuilt";
    // This folder has no mesh files: the two shared quads and 25 buried buffers, none twice.
    EXPECT_EQ(device.buffers.size(), 2u + 25u);
}

TEST(BuriedBuffer, BakesTransformedCubesGrowingUpToThreeHundredBoxes) {
    RecordingGraphicsDevice device;
    Renderer renderer(device);
    ASSERT_TRUE(renderer.Initialise());
    // A box takes 36 vertices, three for each of its 12 triangles, none shared through an index.
    EXPECT_EQ(device.buffers.at(renderer.colorSlots[2].buried.buffer).size(), kBuriedBoxesAtFirst * 36 * sizeof(WorldVertex));
    // Counted before any growth. If a larger buffer were created without releasing the old one,
    // the count compared further down would rise.
    const size_t buffers = device.buffers.size();
    // The first box somewhere else, to see it survive every move to a larger buffer.
    renderer.AppendBuriedBox(2, TranslationMatrix(-9, -28, 3));
    const Matrix4 world = ScalingMatrix(1, 1, 1) * TranslationMatrix(5, -20, 7);
    // With the box already added this asks for 301, one more than the slot holds, so the last call
    // must leave the counts at 300 boxes.
    for (int i = 0; i < 300; ++i) renderer.AppendBuriedBox(2, world);
    const BuriedBuffer& buried = renderer.colorSlots[2].buried;
    EXPECT_EQ(buried.triangleCount, 300 * 12);
    EXPECT_EQ(buried.vertexCount, 300 * 36);
    EXPECT_EQ(device.buffers.size(), buffers) << "each larger buffer replaced the one before";
    const auto* vertices = reinterpret_cast<const WorldVertex*>(device.buffers.at(buried.buffer).data());
    // The cube reaches 1 to each side of its centre, so whichever corner comes first, its x is -10
    // or -8, both exactly 1 away from -9.
    EXPECT_FLOAT_EQ(std::abs(vertices[0].x + 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(vertices[0].y + 28.0f), 1.0f);
    // Boxes lie one after another, 36 vertices each, so the 300th starts at vertex 299 * 36 =
    // 10764.
    const WorldVertex& last = vertices[299 * 36];
    EXPECT_FLOAT_EQ(std::abs(last.x - 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(last.y + 20.0f), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(last.z - 7.0f), 1.0f);
    // The 25 slots are numbered 0 to 24, so 25 and -1 are the nearest indices outside at either
    // end.
    renderer.AppendBuriedBox(25, world);  // no such slot: nothing happens
    renderer.AppendBuriedBox(-1, world);
}

TEST(BuriedBuffer, CreationFailureLogsTheReasonAndTheSlotDrawsNothing) {
    ScopedWorkingDirectory folder;
    const std::pair<ResourceError, const char*> cases[] = {
        {ResourceError::OutOfMemory, "Reason : Out of Memory"},
        {ResourceError::OutOfVideoMemory, "Reason : Out of Video Memory"},
        {ResourceError::InvalidCall, "Reason : Invalid Call"},
        {ResourceError::Unknown, "Reason : Unknown"}};
    for (const auto& [error, reason] : cases) {
        RecordingGraphicsDevice device;
        Renderer renderer(device);
        ASSERT_TRUE(renderer.Initialise());
        OpenLog();
        // Set only after Initialise has succeeded, so the failure strikes the buried buffers alone
        // and not the other resources.
        device.bufferFailure = error;
        renderer.CreateBuriedBuffers();
        // The log is closed before it is read, so that all its text has reached the file.
        CloseLog();
        EXPECT_NE(FileText("log.txt").find(std::string("Failed initializing Buried Buffer\n") + reason + "\n"),
                  std::string::npos);
        // The slot has no buffer now; appending to it must be harmless and count no triangles.
        renderer.AppendBuriedBox(0, Matrix4::Identity());
        EXPECT_EQ(renderer.colorSlots[0].buried.triangleCount, 0);
    }
}

// The bomb throbs: calm at a full fuse and at the end, twice as bright half-way through.
TEST(BombDrawing, PulseFollowsTheFuse) {
    RecordingGraphicsDevice device;
    Renderer renderer(device);
    ASSERT_TRUE(renderer.Initialise());
    struct Case {
        int fuse;
        float pulse, red, blue;
    };
    // The expected colours follow from pulse and fuse: at fuse 51 red is 0.2 + 0.8 * 1.997 = 1.798
    // and blue is 0.2 * 51 / 75 = 0.136. A fuse of -1 keeps the calm colours of a full one.
    const Case cases[] = {{-1, 0.0f, 0.2f, 0.2f}, {75, 0.0f, 0.2f, 0.2f}, {0, 0.0f, 0.2f, 0.0f}, {51, 1.997f, 1.798f, 0.136f}};
    for (const Case& c : cases) {
        SphereBody bomb;
        bomb.isBomb = true;
        bomb.fuse = c.fuse;
        // Forgets the previous bomb's calls, so the count of one below belongs to this bomb alone.
        device.calls.clear();
        renderer.BeginBombs();
        renderer.DrawBomb(bomb);
        renderer.EndBombs();
        EXPECT_NEAR(bomb.bombPulse, c.pulse, 0.002f) << c.fuse;
        char material[64];
        // Recorded calls are matched as text, so the colours must agree to three decimals. Green
        // and alpha are the same for every fuse.
        std::snprintf(material, sizeof material, "SetMaterial %.3f 0.200 %.3f 1.000", c.red, c.blue);
        EXPECT_EQ(device.Count(material), 1) << c.fuse;
        // The pulse also swells the bomb: its scale is 1.5 when calm and 1.997 * 0.2 + 1.5 = 1.899
        // at fuse 51.
        EXPECT_NEAR(device.GetTransform(TransformKind::World).m[0][0], c.pulse * 0.2f + 1.5f, 0.001f) << c.fuse;
    }
}

TEST(WorldPassCulling, WallMaskAndShellCulling) {
    // A camera outside +x looking at the centre leaves out only the +x wall.
    EXPECT_EQ(ComputeWallMask(60, 0, -1, 0), 0b1101);
    // A set bit means the wall is drawn. From the lowest bit up the walls are -x, +x, -z and +z,
    // so a camera beyond -z clears the third bit.
    EXPECT_EQ(ComputeWallMask(0, -60, 0, 1), 0b1011);
    EXPECT_EQ(ComputeWallMask(-50, -50, 0.7071f, 0.7071f), 0b1010) << "from the -x -z corner only the far walls";
    struct Case {
        float x, z;
        uint8_t mask;
        bool culled;
    };
    const Case cases[] = {
        {0, 0, 0b1111, true},    // deep inside: never drawn
        {0, 0, 0b1101, true},
        {20, 0, 0b1111, true},   // near +x, behind the drawn +x wall
        {20, 0, 0b1101, false},  // near +x with that wall left out: seen
        {-20, 5, 0b1101, true},
        {5, 25, 0b0111, false},
    };
    // 15 is the depth limit: positions of 0 and 5 lie within it on an axis, 20 and 25 beyond it.
    // In these cases a sphere is seen only when it is past the limit on the side whose wall is
    // left out.
    for (const Case& c : cases) EXPECT_EQ(ShellCulled(c.x, c.z, 15.0f, c.mask), c.culled) << c.x << " " << c.z;
}

TEST(TextMeasure, SpacesAndScaleChoicesFollowTheGlyphRecords) {
    RecordingGraphicsDevice device;
    Renderer renderer(device);
    renderer.fonts.LoadFonts(renderer);
    // Starting from -1 shows that an empty text really writes zeros and doesn't just leave the
    // outputs alone.
    float width = -1, height = -1;
    renderer.MeasureText(0, "", 1.0f, width, height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
    const Fonts& fonts = renderer.fonts;
    const float underscore = static_cast<float>(fonts.GlyphOf(0, U'_').texture.width);
    // Were the underscore's width zero, the space check below would pass without proving anything.
    ASSERT_GT(underscore, 0.0f);
    // Choices 1 to 3 name a font directly, one above its index in GlyphOf: choice 1 reads font 0.
    // A space is half an underscore wide and adds no height.
    renderer.MeasureText(1, "   ", 1.0f, width, height);
    EXPECT_FLOAT_EQ(width, 3 * 0.5f * underscore);
    EXPECT_EQ(height, 0.0f);
    // Choice 0 picks the font by scale and makes up its smaller size.
    const Glyph& a40 = fonts.GlyphOf(1, U'A');
    renderer.MeasureText(0, "A", 0.5f, width, height);
    EXPECT_FLOAT_EQ(width, 0.5f * 1.3333334f * static_cast<float>(a40.advance));
    EXPECT_FLOAT_EQ(height, 0.5f * 1.3333334f * static_cast<float>(a40.maxY));
    const Glyph& a30 = fonts.GlyphOf(2, U'A');
    // At 0.3 the choice falls to font 2, whose glyphs are doubled to make up for their size: 0.3 *
    // 2 = 0.6 of the advance.
    renderer.MeasureText(0, "A", 0.3f, width, height);
    EXPECT_FLOAT_EQ(width, 0.3f * 2.0f * static_cast<float>(a30.advance));
    // Text is UTF-8: the two bytes of an accented letter are one character of its own width.
    renderer.MeasureText(3, "A\xC3\xA9", 1.0f, width, height);
    EXPECT_FLOAT_EQ(width, static_cast<float>(a30.advance + fonts.GlyphOf(2, U'\u00E9').advance));
    // Without this, an accented letter of zero width would let the sum above pass even if the
    // letter were dropped.
    EXPECT_GT(fonts.GlyphOf(2, U'\u00E9').advance, 0);
}

namespace {
// Both adjustments are zeroed after construction, so the steps tested depend on catchUp and the
// inputs and not on adjustments left by the constructor.
Camera PlayingCamera(float catchUp) {
    Camera camera{ConfigFile("CAMConfig")};
    camera.catchUp = catchUp;
    camera.zoomAdjust = 0.0f;
    camera.angleAdjust = 0.0f;
    return camera;
}
// Everything but mode and player keeps its default, which the chase test relies on to have the
// player alone.
CameraInputs Crowd(int mode, const Vec3& player) {
    CameraInputs inputs;
    inputs.mode = mode;
    inputs.player = player;
    return inputs;
}
}  // namespace

TEST(CameraSteps, ChaseTurnsTheShortWayAndSettlesItsDistance) {
    Camera camera = PlayingCamera(1.0f);
    // Forward through 2 pi the gap is 0.1 + 6.2832 - 6.2 = 0.183, backwards it is 6.1, so the
    // angle must grow. A full step at catchUp 1 is 0.0125, and the update also lowers catchUp by
    // 0.1.
    camera.angle = 6.2f;
    camera.targetAngle = 0.1f;
    camera.UpdateCamera(Crowd(1, Vec3(0, -28, 0)));
    EXPECT_NEAR(camera.angle, 6.2125f, 1e-5f) << "forward through 2 pi, one full step";
    EXPECT_FLOAT_EQ(camera.catchUp, 0.9f);

    Camera still = PlayingCamera(0.0f);
    still.angle = 1.0f;
    still.targetAngle = 2.0f;
    // Distance and height move over many updates, so they are checked only after 300, while the
    // angle must not have moved at all.
    for (int i = 0; i < 300; ++i) still.UpdateCamera(Crowd(1, Vec3(0, -28, 0)));
    EXPECT_FLOAT_EQ(still.angle, 1.0f) << "no catch-up, no turning";
    EXPECT_FLOAT_EQ(still.distance, 50.0f) << "a lone player at the centre: spread 40, distance 50";
    EXPECT_NEAR(still.height, 12.0f, 0.1f);
}

TEST(CameraSteps, OrbitTurnsFiveTimesFasterAtFifty) {
    for (const auto& [mode, step] : {std::make_pair(4, 0.025f), std::make_pair(0, 0.005f), std::make_pair(9, 0.005f)}) {
        // A catchUp of zero stops the chase from turning, but the orbit must turn regardless.
        Camera camera = PlayingCamera(0.0f);
        camera.angle = 1.0f;
        camera.UpdateCamera(Crowd(mode, Vec3(0, -28, 0)));
        EXPECT_NEAR(camera.angle, 1.0f + step, 1e-6f) << mode;
    }
}

TEST(CameraSteps, CrowdMeasures) {
    // With nobody else to measure against, spread and opposite angle take fixed fallback values.
    const CrowdMeasures alone = MeasureCrowd(Vec3(0, -28, 0), {});
    EXPECT_FLOAT_EQ(alone.spread, 40.0f);
    EXPECT_FLOAT_EQ(alone.oppositeAngle, Pi);
    // The plain mean of 10 and -20 would be -5. The expected centre of 0 fits the player counting
    // twice, (2 * 10 - 20) / 3, and the spread is the distance of 30 between the two.
    const CrowdMeasures pair = MeasureCrowd(Vec3(10, -28, 10), {{Vec3(-20, -28, 10), 1.0f}});
    EXPECT_FLOAT_EQ(pair.centre.x, 0.0f);
    EXPECT_FLOAT_EQ(pair.spread, 30.0f);
    // One point in each quadrant, since the angle needs a different correction depending on the
    // signs of x and z.
    for (const auto& [x, z] : {std::make_pair(3.0f, 4.0f), std::make_pair(-3.0f, 4.0f), std::make_pair(-3.0f, -4.0f),
                               std::make_pair(3.0f, -4.0f)}) {
        float expected = std::atan2(z, x);
        // atan2 answers from -pi to pi, PolarAngle from 0 to 2 pi: for (3, -4), -0.927 becomes
        // 5.356.
        if (expected < 0) expected += TwoPi;
        EXPECT_NEAR(PolarAngle(x, z), expected, 1e-5f) << x << " " << z;
    }
}

// A language is offered only when its letters can be drawn: a character no font holds (an
// unassigned code point) makes a text undrawable; letters of the game's own font never do.
TEST(TextMeasure, CanDrawAsksTheGameFontAndTheInstalledOnes) {
    RecordingGraphicsDevice device;
    Renderer renderer(device);
    renderer.fonts.LoadFonts(renderer);
    EXPECT_TRUE(renderer.fonts.CanDraw("Fran\u00E7ais \u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430"));
    // A single undrawable character rejects the whole text, even after letters that can be drawn.
    EXPECT_FALSE(renderer.fonts.CanDraw("ab\u0378"));
    float width = -1, height = -1;
    renderer.MeasureText(0, "\u0378", 1.0f, width, height);
    EXPECT_EQ(width, 0.0f) << "a character no font holds takes no room";
}
