// What the covered screen calls hidden: only a body wholly behind boxes already recorded,
// never one that peeks past their edge, reaches in front of them or crosses the near plane.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include "common/Matrix4.h"
#include "render/CoveredScreen.h"

namespace {
constexpr float kNear = 1.0f, kFar = 500.0f;

// The eight corners of a cube of `halfSize` at `centre`, turned by `turn` radians about the
// upright axis.
void Corners(const Vec3& centre, float halfSize, Vec3 (&corners)[8], float turn = 0.0f) {
    const float c = std::cos(turn), s = std::sin(turn);
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? halfSize : -halfSize, z = (i & 4) ? halfSize : -halfSize;
        corners[i] = centre + Vec3(c * x + s * z, (i & 2) ? halfSize : -halfSize, c * z - s * x);
    }
}

// An eye at z = -30 looking along +z at a wall of touching boxes (half-size 1) filling
// x and y from -6 to 6 in the plane z = 0.
class CoveredScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.Begin(LookAtLH(Vec3(0, 0, -30), Vec3(0, 0, 0), Vec3(0, 1, 0)),
                     PerspectiveFovLH(0.6981317f, 4.0f / 3.0f, kNear, kFar), kNear, kFar);
    }
    void BuildWall() {
        for (int i = -5; i <= 5; i += 2)
            for (int j = -5; j <= 5; j += 2) {
                Vec3 corners[8];
                Corners(Vec3(static_cast<float>(i), static_cast<float>(j), 0.0f), 1.0f, corners);
                screen.Cover(screen.See(corners));
            }
    }
    bool BoxHidden(const Vec3& centre, float turn = 0.0f) const {
        Vec3 corners[8];
        Corners(centre, 1.0f, corners, turn);
        return screen.Hidden(screen.See(corners));
    }
    CoveredScreen screen;
};
}  // namespace

TEST_F(CoveredScreenTest, OnlyWhatLiesWhollyBehindTheWallIsHidden) {
    BuildWall();
    const struct {
        const char* what;
        Vec3 centre;
        bool hidden;
        float turn = 0.0f;
    } cases[] = {
        {"straight behind the wall", Vec3(0, 0, 6), true},
        {"behind it, near its edge", Vec3(3, -3, 6), true},
        {"behind its face, though reaching into the wall", Vec3(0, 0, 1.5f), true},
        {"behind its face, turned, a corner reaching into the wall", Vec3(2, 1, 2.0f), true, 0.785f},
        {"turned, a corner reaching out in front of the wall", Vec3(2, 1, 0.0f), false, 0.785f},
        {"behind it but reaching past its edge", Vec3(7.5f, 0, 6), false},
        {"beside it", Vec3(12, 0, 6), false},
        {"in front of it", Vec3(0, 0, -6), false},
        {"pushed into the wall, its front ahead of the wall's face", Vec3(0, 0, -0.5f), false},
        {"across the near plane", Vec3(0, 0, -29.5f), false},
        {"off the screen", Vec3(200, 0, 20), true},
        {"far off the screen, close to the eye", Vec3(1e6f, 0, -27.0f), true},
        {"broken, not a number", Vec3(std::nanf(""), 0, 6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoxHidden(c.centre, c.turn), c.hidden);
    }
}

TEST_F(CoveredScreenTest, NothingIsHiddenBeforeABoxIsRecordedOrByAGapOrABrokenBox) {
    EXPECT_FALSE(BoxHidden(Vec3(0, 0, 6)));
    Vec3 broken[8];
    Corners(Vec3(0, std::nanf(""), 0), 1.0f, broken);
    screen.Cover(screen.See(broken));
    EXPECT_FALSE(BoxHidden(Vec3(0, 0, 6)));
    // Two boxes with a gap between them hide nothing behind the gap.
    Vec3 corners[8];
    Corners(Vec3(-2.5f, 0, 0), 1.0f, corners);
    screen.Cover(screen.See(corners));
    Corners(Vec3(2.5f, 0, 0), 1.0f, corners);
    screen.Cover(screen.See(corners));
    EXPECT_FALSE(BoxHidden(Vec3(0, 0, 20)));
}

TEST_F(CoveredScreenTest, ABallIsHiddenOnlyWithItsWholeReach) {
    BuildWall();
    EXPECT_TRUE(screen.BallHidden(Vec3(0, 0, 8), 2.0f));
    EXPECT_TRUE(screen.BallHidden(Vec3(0, 0, 2.5f), 2.0f)) << "it reaches into the wall, but not past its face";
    EXPECT_FALSE(screen.BallHidden(Vec3(0, 0, 0.5f), 2.0f)) << "its near side reaches out in front of the wall's face";
    EXPECT_FALSE(screen.BallHidden(Vec3(7, 0, 8), 2.0f)) << "it reaches past the wall's edge";
}

TEST_F(CoveredScreenTest, AFaceIsHiddenTurnedAwayOrWhollyBehindTheWall) {
    BuildWall();
    // A box behind the wall's right edge and reaching past it.
    Vec3 corners[8];
    Corners(Vec3(7, 0, 3), 1.0f, corners);
    const CoveredScreen::SeenBox seen = screen.See(corners);
    ASSERT_FALSE(screen.Hidden(seen));
    const struct {
        const char* what;
        std::array<int, 4> corners;
        bool hidden;
    } faces[] = {
        {"its front, reaching past the wall's edge", {0, 1, 2, 3}, false},
        {"its side towards the middle, behind the wall", {0, 2, 4, 6}, true},
        {"its back, turned away", {4, 5, 6, 7}, true},
        {"its far side, turned away", {1, 3, 5, 7}, true},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.what);
        EXPECT_EQ(screen.FaceHidden(seen, face.corners), face.hidden);
    }
}
