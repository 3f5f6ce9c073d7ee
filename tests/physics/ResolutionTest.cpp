// Contact resolution: the bisection searches that separate bodies, the bounce, and the
// spin a box takes from its corners.
#include <cmath>
#include "PhysicsFixture.h"
#include "physics/Resolution.h"

namespace {
// Runs the separation functions and ApplyContacts on hand-placed bodies, so that each result can
// be worked out from the numbers in the test. The separation tests need a built world, because
// their bodies live in its pools, but pass their own floor tile straight to the functions. Most
// bounce tests fill in vel, impulse, disp and push on loose bodies and read the velocity or spin
// that comes out. The expected numbers depend on the settings made by the shared set-up.
class Separation : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        BuildWorld();
        floor.side = ArenaTile::Floor;
        floor.tilePos = Vec3(3, -33, 3);
    }
    ArenaTile floor;
};

// Three iterations try -28.5, which is free, -29, where the lower corners meet the floor, and
// -28.75, which is free and wins. Ten leave nine halvings after the start, so the last free probe
// is 1/512 above -29, at -28.998046875.
TEST_F(Separation, AFallingBoxStopsAtTheLastFreeProbeAboveTheFloor) {
    struct Case {
        int iterations;
        float expectedY;
    };
    // Probes from -28.5 toward -29.5 by halving steps; the floor top is -30, a corner on it overlaps.
    const Case cases[] = {{10, -28.998046875f}, {3, -28.75f}, {1, -28.5f}, {0, -28.5f}};
    for (const Case& c : cases) {
        physicsConfig.ITERATION_GIVE_UP = c.iterations;
        BoxBody& box = Box(PlaceBox({3, -29.5f, 3}));
        box.prevPos = Vec3(3, -28.5f, 3);
        box.disp = Vec3(0, -1, 0);
        SeparateBoxFromTile(box, floor);
        EXPECT_FLOAT_EQ(box.pos.y, c.expectedY) << c.iterations << " iterations";
    }
}

TEST_F(Separation, ABoxAlreadyInsideATileAtTheStartClimbsOutAlongTheNormal) {
    BoxBody& box = Box(PlaceBox({3, -29.5f, 3}));
    // With prevPos equal to pos there is no free starting point to search back to, so the box has
    // to be pushed up until it is less than 0.01 above its resting height of -29.
    box.prevPos = box.pos;
    SeparateBoxFromTile(box, floor);
    EXPECT_GT(box.pos.y, -29.0f);
    EXPECT_LT(box.pos.y, -28.99f);
}

TEST_F(Separation, SpheresLeaveTilesAlongTheNormalAndOtherwiseStayPut) {
    SphereBody& clear = Sphere(PlaceSphere({0, 0, 0}));
    // A prevPos away from pos would reveal a sphere that was moved back along its path although it
    // touches nothing.
    clear.prevPos = Vec3(0, 1, 0);
    SeparateSphereFromTile(clear, floor);
    EXPECT_EQ(clear.pos, Vec3(0, 0, 0));

    SphereBody& sunk = Sphere(PlaceSphere({0, -29, 0}));
    SeparateSphereFromTile(sunk, floor);
    EXPECT_GE(sunk.pos.y - sunk.radius, -30.0f);
    EXPECT_LT(sunk.pos.y - sunk.radius, -29.99f);
}

TEST_F(Separation, TwoSpheresJumpApartAndCloseInByHalvingSteps) {
    struct Case {
        int iterations;
        bool bAsleep;
        float ax, bx;
    };
    // One iteration moves nothing. The second sets both spheres 7.84 out, and later ones halve
    // that as far as the spheres stay clear: 3.92 after three, 7.84 / 16 = 0.49 after seven, which
    // leaves the centres 2.98 apart. With b asleep, a still moves 3.92 and b stays at 2.
    const Case cases[] = {
        {1, false, 0, 2}, {2, false, -7.84f, 9.84f}, {3, false, -3.92f, 5.92f}, {7, false, -0.49f, 2.49f},
        {3, true, -3.92f, 2},
    };
    for (const Case& c : cases) {
        physicsConfig.ITERATION_GIVE_UP = c.iterations;
        SphereBody& a = Sphere(PlaceSphere({0, 0, 0}));
        SphereBody& b = Sphere(PlaceSphere({2, 0, 0}));
        b.asleep = c.bAsleep;
        SeparateSpheres(a, b);
        EXPECT_NEAR(a.pos.x, c.ax, 1e-5f) << c.iterations;
        EXPECT_NEAR(b.pos.x, c.bx, 1e-5f) << c.iterations;
        world.FreeSphere(a.index);
        world.FreeSphere(b.index);
    }
}

TEST_F(Separation, OverlappingBodiesArePushedApartJustPastContact) {
    BoxBody& a = Box(PlaceBox({0, 0, 0}));
    BoxBody& b = Box(PlaceBox({1.5f, 0, 0}));
    SeparateBoxes(a, b);
    const float gap = b.pos.x - a.pos.x;
    EXPECT_GT(gap, 2.0f);
    EXPECT_LT(gap, 2.1f);
    // An unchanged sum means both boxes moved equally far in opposite directions.
    EXPECT_FLOAT_EQ(a.pos.x + b.pos.x, 1.5f);

    BoxBody& c = Box(PlaceBox({10, 0, 0}));
    BoxBody& sleeper = Box(PlaceBox({11.5f, 0, 0}));
    sleeper.asleep = true;
    SeparateBoxes(c, sleeper);
    // A sleeping body isn't moved, so c has to make up the whole overlap alone.
    EXPECT_EQ(sleeper.pos, Vec3(11.5f, 0, 0));
    EXPECT_GT(sleeper.pos.x - c.pos.x, 2.0f);

    BoxBody& box = Box(PlaceBox({-10, 0, 0}));
    SphereBody& ball = Sphere(PlaceSphere({-8, 0, 0}));
    SeparateBoxAndSphere(box, ball);
    const float distance = ball.pos.x - box.pos.x;
    EXPECT_GT(distance, 2.4f);
    EXPECT_LT(distance, 2.5f);
}

class Bounce : public PhysicsTest {};

// Landing turns the disp upward and scales it: 0.15 × 1000 × 0.5 = 75. Without a push the disp
// keeps its direction and the impulse is added, giving 0.15 × 1100 × -0.5 = -82.5 in y and 100 in
// x.
TEST_F(Bounce, TheMotionIsReflectedOffThePushAndScaledByTheSpeeds) {
    struct Case {
        const char* what;
        Vec3 vel, impulse, disp, push;
        Vec3 expected;
    };
    // Box bounce strength is 0.5 × 0.3 of the summed absolute velocity and impulse.
    const Case cases[] = {
        {"landing on the floor", {0, -1000, 0}, {}, {0, -0.5f, 0}, {0, 1, 0}, {0, 75, 0}},
        {"moving away keeps its velocity", {0, 1000, 0}, {}, {0, 0.5f, 0}, {0, 1, 0}, {0, 1000, 0}},
        {"no push: the motion itself", {0, -1000, 0}, {100, 0, 0}, {0, -0.5f, 0}, {}, {100, -82.5f, 0}},
        {"no motion and no push: the impulse", {0, -1000, 0}, {100, 0, 0}, {}, {}, {100, 0, 0}},
    };
    for (const Case& c : cases) {
        BoxBody box;
        box.vel = c.vel;
        box.impulse = c.impulse;
        box.disp = c.disp;
        box.push = c.push;
        box.contactFlags = kTouched;
        box.ApplyContacts();
        EXPECT_NEAR(box.vel.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(box.vel.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(box.vel.z, c.expected.z, 1e-3f) << c.what;
        // One call uses the impulse up; left in place it would count again at the next contact.
        EXPECT_EQ(box.impulse, Vec3()) << c.what;
    }
}

TEST_F(Bounce, AFastBodyNeverReboundsFasterThanItArrived) {
    // The rebound grows with the square of the speed: at 20 units a frame a box would leave
    // the floor at 80000.
    BoxBody box;
    box.vel = Vec3(0, -40000, 0);
    box.disp = Vec3(0, -20, 0);
    box.push = Vec3(0, 1, 0);
    box.contactFlags = kTouched;
    box.ApplyContacts();
    EXPECT_NEAR(box.vel.y, 40000.0f, 1.0f);
    EXPECT_NEAR(box.vel.x, 0.0f, 1e-3f);

    // What it was handed counts as arriving too.
    SphereBody ball;
    ball.vel = Vec3(-30000, 0, 0);
    ball.impulse = Vec3(0, 0, 5000);
    ball.disp = Vec3(-15, 0, 0);
    ball.push = Vec3(1, 0, 0);
    ball.contactFlags = kTouched;
    ball.ApplyContacts();
    // The cap is the speed plus the length of the impulse, 30000 + 5000 = 35000. The impulse
    // itself is added after the cap, so subtracting it leaves the rebound alone.
    EXPECT_NEAR(Length(ball.vel - Vec3(0, 0, 5000)), 35000.0f, 1.0f);
    EXPECT_GT(ball.vel.x, 0.0f);
}

TEST_F(Bounce, ABombBouncesWithTwoFifthsOfAnOrdinarySphere) {
    SphereBody ball, bomb;
    bomb.isBomb = true;
    for (SphereBody* s : {&ball, &bomb}) {
        s->vel = Vec3(0, -1000, 0);
        s->disp = Vec3(0, -0.5f, 0);
        s->push = Vec3(0, 1, 0);
        s->ApplyContacts();
    }
    // COLL_FORCE_COMP × BOUNCE_SPHERE × speed × distance moved: 0.5 × 0.5 × 1000 × 0.5 = 125.
    EXPECT_FLOAT_EQ(ball.vel.y, 125.0f);
    EXPECT_FLOAT_EQ(bomb.vel.y, 0.4f * 125.0f);
}

TEST_F(Bounce, SpinFromTheCornersIsCutBelowTheDeadBandAndClampedAbove) {
    struct Case {
        float carried, expectedSpinX;
    };
    const Case cases[] = {{0.0005f, 0.0f}, {0.2f, 0.15f}, {-0.05f, -0.05f}};
    for (const Case& c : cases) {
        BoxBody box;
        box.spinning = false;
        box.push = Vec3(0, 1, 0);
        box.contactFlags = 0x01;
        box.cornerSpin[0] = Vec3(c.carried, 0, 0);
        box.ApplyContacts();
        // The spin is normalised after the clamp, so 0.15 comes out as x ≈ 0.1483 and w ≈ 0.9889.
        const Quaternion expected = NormalizeQuaternion(Quaternion(1, c.expectedSpinX, 0, 0));
        EXPECT_FLOAT_EQ(box.spin.x, expected.x) << c.carried;
        EXPECT_FLOAT_EQ(box.spin.w, expected.w) << c.carried;
        EXPECT_TRUE(box.spinning);
        EXPECT_FLOAT_EQ(box.cornerSpin[0].x, c.carried) << "the carried spin stays unclamped";
    }
}

TEST_F(Bounce, ATiltedCornerThatHitsMakesTheBoxTurnButAnAnimatedPartNever) {
    BoxBody box;
    // Tilting about z shifts the corner sideways from the centre, so an upward push there turns
    // the box about z.
    box.orientation = NormalizeQuaternion(Quaternion(1, 0, 0, 0.3f));
    box.UpdateRotation();
    box.vel = Vec3(0, -2000, 0);
    box.push = Vec3(0, 1, 0);
    box.contactFlags = 0x04;  // lower corner 2 hit the floor
    // Copied after the set-up, so that followsJoint is the sole difference between the two.
    BoxBody animated = box;
    animated.followsJoint = true;
    box.ApplyContacts();
    animated.ApplyContacts();
    EXPECT_NE(box.spin.z, 0.0f);
    EXPECT_EQ(animated.spin, Quaternion());
}

TEST_F(Bounce, ResolveLeavesTheBodyWhereItWasResolved) {
    BuildWorld();
    BoxBody& box = Box(PlaceBox({0, 0, 0}));
    box.prevPos = Vec3(0, 1, 0);
    box.vel = Vec3(0, -2000, 0);
    // Nothing touches the box in mid-air, so its velocity is kept and prevPos simply catches up
    // with pos.
    Resolve(box, world);
    EXPECT_EQ(box.prevPos, box.pos);
    EXPECT_EQ(box.vel, Vec3(0, -2000, 0));
}
}  // namespace
