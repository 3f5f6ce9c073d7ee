// One body's frame of motion (forces, clamp, arena bounds, freeing far-away bodies, spin
// settling) and the rest detection that puts a body to sleep.
#include "PhysicsFixture.h"

namespace {
// Drives single bodies through Integrate and checks the velocity, position and displacement that
// come out, then feeds RestCheck made-up movements to see when a body falls asleep. The motion
// tests take their bodies from the pools of a built world, because Integrate works against that
// world and can hand a body back to it. One unit of velocity moves a body 0.0005 units in a frame,
// so 2000 means one unit per frame, and the expected numbers follow from that. The rest tests use
// records on the stack instead. Settings are written to the shared physicsConfig before the call
// that depends on them.
class BodyMotion : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        BuildWorld();
    }
};

TEST_F(BodyMotion, FreshRecordsAreLooseFreeAndUnlit) {
    const BoxBody box;
    EXPECT_EQ(box.kind, Body::Box);
    // An index of -1 marks a record that holds no place in a pool, since 0 would name the first
    // body there. Freeing a body brings -1 back, as the far-away test checks.
    EXPECT_EQ(box.index, -1);
    EXPECT_TRUE(box.collidable && box.spinning);
    EXPECT_FALSE(box.asleep || box.buried || box.attached);
    EXPECT_EQ(box.paletteIndex, -1);
    EXPECT_EQ(box.slot, -1);
    EXPECT_EQ(box.rotation, Matrix4::Identity());
    EXPECT_EQ(box.color[3], 1.0f);
    const SphereBody sphere;
    EXPECT_EQ(sphere.kind, Body::Sphere);
    EXPECT_FLOAT_EQ(sphere.radius, 1.4f);
    EXPECT_EQ(sphere.fuse, -1);
    EXPECT_FALSE(sphere.isBomb);
}

TEST_F(BodyMotion, WithoutGravityASpawnedBodyFallsOneUnitPerFrame) {
    physicsConfig.GRAVITY = 0.0f;
    const int b = world.SpawnBox(0, 10, 0);
    const int s = world.SpawnSphere(5, 10, 0, false);
    for (int frame = 1; frame <= 3; ++frame) {
        Box(b).Integrate(world);
        Sphere(s).Integrate(world);
        // Integrate runs here without the rest of a world step, so the test carries the previous
        // position forward itself.
        Box(b).prevPos = Box(b).pos;
        Sphere(s).prevPos = Sphere(s).pos;
        EXPECT_FLOAT_EQ(Box(b).pos.y, 10.0f - frame);
        EXPECT_FLOAT_EQ(Sphere(s).pos.y, 10.0f - frame);
    }
    EXPECT_FLOAT_EQ(Box(b).vel.y, -2000.0f);
}

TEST_F(BodyMotion, VelocityIsClampedBeforeThePositionMoves) {
    physicsConfig.GRAVITY = 0.0f;
    const int b = PlaceBox({0, 0, 0});
    Box(b).vel = Vec3(5000, -4000, 100);
    Box(b).Integrate(world);
    EXPECT_EQ(Box(b).vel, Vec3(3000, -3000, 100));
    // 3000 × 0.0005 = 1.5. Had the position moved before the clamp, x would be 2.5 and the y
    // displacement -2. Each axis is cut by itself, which is why z keeps its 100.
    EXPECT_FLOAT_EQ(Box(b).pos.x, 1.5f);
    EXPECT_FLOAT_EQ(Box(b).disp.y, -1.5f);
}

TEST_F(BodyMotion, AKnockedBodyFliesUnderTheFlightLimitAndEveryOtherUnderTheCalmOne) {
    physicsConfig.GRAVITY = 0.0f;
    struct Case {
        const char* what;
        bool attached, knocked;
        float flightLimit;
        Vec3 expected;
    };
    // A flight limit of 0 counts as not set: a knocked part then falls back to the calm limit of
    // 3000 and is not stopped dead.
    const Case cases[] = {
        {"loose", false, false, 12000, {3000, -3000, 100}},
        {"standing part", true, false, 12000, {3000, -3000, 100}},
        {"knocked part", true, true, 12000, {12000, -12000, 100}},
        {"knocked, no flight limit set", true, true, 0, {3000, -3000, 100}},
    };
    for (const Case& c : cases) {
        physicsConfig.FLIGHT_VELOCITY = c.flightLimit;
        SphereBody& s = Sphere(PlaceSphere({0, 0, 0}));
        s.attached = c.attached;
        s.knocked = c.knocked;
        // 50000 lies above both limits, so the result shows which one applied: 12000 moves the
        // body 6 units in the frame, 3000 only 1.5.
        s.vel = Vec3(50000, -50000, 100);
        s.Integrate(world);
        EXPECT_EQ(s.vel, c.expected) << c.what;
        EXPECT_FLOAT_EQ(s.disp.x, c.expected.x * 0.0005f) << c.what;
        world.FreeSphere(s.index);
    }
}

TEST_F(BodyMotion, BodiesThatCrossAWallOrTheFloorInOneFrameArePutBackInside) {
    physicsConfig.GRAVITY = 0.0f;
    // The longest move below needs a velocity of 16000. A limit of 3000 would cut that jump of 8
    // units to 1.5, and the body would not get past the wall.
    physicsConfig.TERMINAL_VELOCITY = 100000.0f;
    struct Case {
        const char* what;
        bool attached, sphere, bomb;
        Vec3 from, to;
        Vec3 expected;
        float expectedVelX;
    };
    // A loose box is brought back only when this frame's move took it across the limit: starting
    // at 31 it may go on to 37. An attached box returns to 29 even if it began outside, and its
    // velocity turns round: -35 to -37 is -4000, which becomes 4000. Bombs are held tighter than
    // loose boxes, which may still stand at 35.
    const Case cases[] = {
        {"loose box short of the limit", false, false, false, {34, 0, 0}, {35, 0, 0}, {35, 0, 0}, 2000},
        {"loose box through the +x wall", false, false, false, {29, 0, 0}, {37, 0, 0}, {29, 0, 0}, 16000},
        {"loose box already outside", false, false, false, {31, 0, 0}, {37, 0, 0}, {37, 0, 0}, 12000},
        {"loose box through the floor", false, false, false, {0, -29, 0}, {0, -37, 0}, {0, -29, 0}, 0},
        {"loose sphere through the -z wall", false, true, false, {0, 0, -29}, {0, 0, -37}, {0, 0, -29}, 0},
        {"attached box bounces off -x", true, false, false, {-35, 0, 0}, {-37, 0, 0}, {-29, 0, 0}, 4000},
        {"attached box outside already", true, false, false, {40, 0, 0}, {41, 0, 0}, {29, 0, 0}, -2000},
        {"bomb drifting out", false, true, true, {0, 0, -29.5f}, {0, 0, -31}, {0, 0, -29}, 0},
        {"bomb under the floor", false, true, true, {0, -29.9f, 0}, {0, -30.5f, 0}, {0, -29, 0}, 0},
    };
    for (const Case& c : cases) {
        Body* body;
        if (c.sphere) {
            SphereBody& s = Sphere(PlaceSphere(c.from));
            s.isBomb = c.bomb;
            body = &s;
        } else {
            body = &Box(PlaceBox(c.from));
        }
        body->attached = c.attached;
        // Inverts the integration step: 8 units in one frame take 8 / 0.0005 = 16000.
        body->vel = (c.to - c.from) / kVelocityScale;
        body->Integrate(world);
        EXPECT_EQ(body->pos, c.expected) << c.what;
        EXPECT_FLOAT_EQ(body->vel.x, c.expectedVelX) << c.what;
        // Displacement comes from the corrected position, not the attempted move, so the box sent
        // from 29 to 37 and returned to 29 reports zero.
        EXPECT_EQ(body->disp, body->pos - c.from) << c.what;
    }
}

TEST_F(BodyMotion, ABodyFarOutsideTheWorldIsFreedAndStopsThere) {
    const int b = PlaceBox({0, -199.5f, 0});
    // With an old position this far from the current one, a refreshed displacement could not be
    // zero, so the zero checked at the end shows that Integrate returned early.
    Box(b).prevPos.y = -190.0f;
    // -3000 × 0.0005 takes the box 1.5 units down to -201, so it leaves during this frame, while
    // the sphere at 250 is out from the start.
    Box(b).vel = Vec3(0, -3000, 0);
    const int s = PlaceSphere({250, 0, 0});
    const int inUse = world.boxesInUse;
    Box(b).Integrate(world);
    Sphere(s).Integrate(world);
    EXPECT_EQ(Box(b).index, -1);
    EXPECT_EQ(Sphere(s).index, -1);
    EXPECT_EQ(world.boxesInUse, inUse - 1);
    EXPECT_EQ(world.freeBoxes.back(), b);
    // It stopped before its corners and displacement were refreshed.
    EXPECT_EQ(Box(b).disp, Vec3());
}

TEST_F(BodyMotion, ABoxStopsSpinningOnceItsOrientationSettles) {
    const int b = PlaceBox({0, 0, 0});
    BoxBody& box = Box(b);
    box.spinning = true;
    box.spin = NormalizeQuaternion(Quaternion(1, 0.1f, 0, 0));
    box.Integrate(world);
    EXPECT_TRUE(box.spinning);
    EXPECT_NE(box.cornerOffsets[0], BoxBody::localCorners[0]);
    // The previous offsets keep the corners as they were before this frame's turn, here still the
    // unturned ones.
    EXPECT_EQ(box.prevCornerOffsets[0], BoxBody::localCorners[0]);
    box.spin = Quaternion(1, 0.001f, 0, 0);
    box.Integrate(world);
    EXPECT_FALSE(box.spinning);
    // Its corners follow its orientation: corner offsets are the rows of rotation combined.
    const Vec3 expected = box.Axis(0) * -1.0f + box.Axis(1) + box.Axis(2);
    // Corner 0 lies at (-1, 1, 1) in the box's own frame, hence minus the first axis plus the
    // other two.
    EXPECT_NEAR(box.cornerOffsets[0].x, expected.x, 1e-6f);
    EXPECT_NEAR(box.worldCorners[0].y, box.pos.y + expected.y, 1e-6f);
}

TEST_F(BodyMotion, TintFadesTowardTheCharacterColourWhileAttachedAndBackWhenLoose) {
    const int b = PlaceBox({0, 0, 0});
    Box(b).attached = true;
    for (int i = 0; i < 20; ++i) Box(b).Integrate(world);
    EXPECT_NEAR(Box(b).tint, 1.0f, 1e-5f);
    Box(b).attached = false;
    Box(b).Integrate(world);
    // One loose frame takes 0.1 off the tint. The 20 attached frames before it were enough to
    // reach 1 and stay there.
    EXPECT_NEAR(Box(b).tint, 0.9f, 1e-5f);
}

class RestCheck : public PhysicsTest {};

TEST_F(RestCheck, EachCounterPutsABodyToSleepAfterItsFrames) {
    struct Case {
        const char* what;
        int shake, twitch, quit;
        float moved;
        int framesToSleep;  // -1: never within 50 frames
    };
    // A counter must exceed its setting, not just reach it, so a setting of 3 gives sleep on frame
    // 4 and 5 gives frame 6. Settings of 100 keep the other counters out of play within the 50
    // frames.
    const Case cases[] = {
        {"shake counter 0 sleeps on the first calm frame", 0, 100, 100, 1.0f, 1},
        {"shaking too hard never counts", 0, 0, 0, 2.0f, -1},
        {"twitch counter after its frames", 100, 3, 100, 0.5f, 4},
        {"quit counter after its frames", 100, 100, 5, 0.1f, 6},
        {"quit counter ignores motion of a quarter unit", 100, 100, 5, 0.25f, -1},
    };
    for (const Case& c : cases) {
        physicsConfig.SHAKE_COUNTER = c.shake;
        physicsConfig.TWITCH_COUNTER = c.twitch;
        physicsConfig.YOU_NEED_TO_QUIT = c.quit;
        BoxBody box;
        box.vel = Vec3(7, 8, 9);
        int slept = -1;
        for (int frame = 1; frame <= 50 && slept < 0; ++frame) {
            // Set again each frame so that the zero checked after falling asleep must come from
            // RestCheck itself.
            box.contactFlags = 0x101;
            box.RestCheck(Vec3(0, -c.moved, 0));
            if (box.asleep) slept = frame;
        }
        EXPECT_EQ(slept, c.framesToSleep) << c.what;
        if (box.asleep) {
            EXPECT_EQ(box.contactFlags, 0) << c.what;
            EXPECT_EQ(box.shakeCount + box.twitchCount + box.quitCount, 0) << c.what;
            // Falling asleep leaves the velocity in place, unlike PutToRest, which clears it.
            EXPECT_EQ(box.vel, Vec3(7, 8, 9)) << c.what;
        }
    }
}

TEST_F(RestCheck, AJoltResetsTheCountersItExceeds) {
    // High settings keep the box awake, because falling asleep would clear the counters under
    // test.
    physicsConfig.SHAKE_COUNTER = physicsConfig.TWITCH_COUNTER = 100;
    physicsConfig.YOU_NEED_TO_QUIT = 100;
    BoxBody box;
    box.RestCheck(Vec3(0.1f, 0, 0));
    box.RestCheck(Vec3(0.1f, 0, 0));
    box.RestCheck(Vec3(0, 0.3f, 0));
    // All three moves were small enough for the shake and twitch counters, but 0.3 is too much for
    // the quit counter, which drops from 2 to 0.
    EXPECT_EQ(box.shakeCount, 3);
    EXPECT_EQ(box.twitchCount, 3);
    EXPECT_EQ(box.quitCount, 0);
    box.RestCheck(Vec3(0, 0, -2.5f));
    EXPECT_EQ(box.shakeCount, 0);
    // The 2.5 jolt restarts the shake counter but leaves the twitch counter at 3, neither advanced
    // nor cleared.
    EXPECT_EQ(box.twitchCount, 3);
}

TEST_F(RestCheck, PuttingToRestFreezesALooseBodyButNotACharacterPart) {
    BoxBody loose;
    loose.vel = loose.impulse = loose.disp = Vec3(1, 2, 3);
    loose.PutToRest();
    EXPECT_TRUE(loose.buried && loose.asleep);
    EXPECT_EQ(loose.vel, Vec3());
    EXPECT_EQ(loose.disp, Vec3());
    BoxBody part;
    // Any non-null address marks the box as a character part. It is no real Skeleton, so nothing
    // may be read through it.
    part.skeleton = reinterpret_cast<Skeleton*>(&part);
    part.vel = Vec3(1, 2, 3);
    part.PutToRest();
    EXPECT_FALSE(part.buried || part.asleep);
    EXPECT_EQ(part.vel, Vec3(1, 2, 3));
}
}  // namespace
