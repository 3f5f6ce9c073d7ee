// Vectors, quaternions, matrices, the degree tables and the signed heading angle.
#include <gtest/gtest.h>
#include <cmath>
#include "common/Angles.h"
#include "common/Matrix4.h"
#include "common/Quaternion.h"

TEST(Quaternion, NormalisationLeavesTheDeadBandAlone) {
    struct Case {
        Quaternion q;
        bool unchanged;
    };
    const float inside = std::sqrt(1.012f);  // squared length 1.012
    const float outside = std::sqrt(1.013f);
    const Case cases[] = {
        {{1, 0, 0, 0}, true},
        {{inside, 0, 0, 0}, true},
        {{std::sqrt(0.988f), 0, 0, 0}, true},
        {{0, 0, 0, 0}, true},
        {{outside, 0, 0, 0}, false},
        {{std::sqrt(0.98f), 0, 0, 0}, false},
        {{1, 0.5f, 0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        Quaternion n = NormalizeQuaternion(c.q);
        if (c.unchanged) {
            EXPECT_EQ(n, c.q);
        } else {
            EXPECT_NEAR(n.w * n.w + n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f);
        }
    }
}

TEST(Quaternion, ProductComposesRotationsAndMatrixRowsAreRotatedAxes) {
    // A quarter turn about y: x goes to -z in a left-handed, row-vector world.
    const float h = std::sqrt(0.5f);
    Quaternion quarterY{h, 0, h, 0};
    Matrix4 m = RotationMatrix(quarterY);
    Vec3 x = TransformDirection({1, 0, 0}, m);
    EXPECT_NEAR(x.x, m.m[0][0], 1e-6f);
    EXPECT_NEAR(x.z, m.m[0][2], 1e-6f);
    EXPECT_NEAR(x.z, -1.0f, 1e-6f);
    // Two quarter turns make a half turn.
    Matrix4 half = RotationMatrix(Multiply(quarterY, quarterY));
    Vec3 back = TransformDirection({1, 0, 0}, half);
    EXPECT_NEAR(back.x, -1.0f, 1e-5f);
    EXPECT_NEAR(back.z, 0.0f, 1e-5f);
}

TEST(Matrix4, TransformsComposeAsRowVectors) {
    Matrix4 scaleThenMove = ScalingMatrix(2, 3, 4) * TranslationMatrix(1, 2, 3);
    Vec3 p = TransformPoint({1, 1, 1}, scaleThenMove);
    EXPECT_EQ(p, Vec3(3, 5, 7));
    EXPECT_EQ(Transpose(Transpose(scaleThenMove)), scaleThenMove);
    EXPECT_EQ(Transpose(TranslationMatrix(1, 2, 3)).m[0][3], 1.0f);
}

TEST(Matrix4, ViewAndProjectionsMapToDirect3DClipSpace) {
    Matrix4 view = LookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    Vec3 origin = TransformPoint({0, 0, 0}, view);
    EXPECT_NEAR(origin.z, 10.0f, 1e-5f);  // in front of a left-handed camera is +z
    Vec3 right = TransformPoint({1, 0, 0}, view);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    // A turned view still gives back the eye it was made from.
    const Vec3 eye = EyeOfView(LookAtLH({-58, 24, -44}, {0, -22, 0}, {0, 1, 0}));
    EXPECT_NEAR(eye.x, -58.0f, 1e-4f);
    EXPECT_NEAR(eye.y, 24.0f, 1e-4f);
    EXPECT_NEAR(eye.z, -44.0f, 1e-4f);

    Matrix4 projection = PerspectiveFovLH(0.6981317f, 4.0f / 3.0f, 1.0f, 100.0f);
    // The near plane maps to depth 0 and the far plane to depth 1 after the divide by w.
    auto depth = [&](float z) {
        float clipZ = z * projection.m[2][2] + projection.m[3][2];
        float clipW = z * projection.m[2][3];
        return clipZ / clipW;
    };
    EXPECT_NEAR(depth(1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(depth(100.0f), 1.0f, 1e-6f);

    Matrix4 ortho = OrthoOffCenterLH(0, 1024, 0, 768, 0, 100);
    Vec3 corner = TransformPoint({1024, 768, 100}, ortho);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.z, 1.0f, 1e-6f);
    Vec3 bottomLeft = TransformPoint({0, 0, 0}, ortho);
    EXPECT_NEAR(bottomLeft.x, -1.0f, 1e-6f);
    EXPECT_NEAR(bottomLeft.y, -1.0f, 1e-6f);
}

TEST(DegreeTables, InterpolateBetweenWholeDegreesAndWrap) {
    EXPECT_FLOAT_EQ(TableCos(0), 1.0f);
    EXPECT_NEAR(TableSin(90), 1.0f, 1e-7f);
    EXPECT_NEAR(TableCos(360), 1.0f, 1e-7f);
    EXPECT_NEAR(TableCos(-90), TableCos(270), 1e-6f);
    EXPECT_NEAR(TableSin(725), TableSin(5), 1e-5f);
    // Halfway between 10 and 11 degrees is the mean of the two table entries, not the true sine.
    float mean = (std::sin(10 * 3.14159265358979 / 180) + std::sin(11 * 3.14159265358979 / 180)) / 2;
    EXPECT_NEAR(TableSin(10.5f), mean, 1e-6f);
    EXPECT_NEAR(TableSin(-1e-9f), 0.0f, 1e-6f);  // a whisker below zero wraps to 360, not past the table
}

TEST(SignedAngle, SignTellsTheSideAndStaysInRange) {
    const float quarter = 1.5707964f;
    // The sign is that of a . (-b.z, b.x).
    EXPECT_NEAR(SignedAngle(1, 0, 0, 1), -quarter, 1e-6f);
    EXPECT_NEAR(SignedAngle(0, 1, 1, 0), quarter, 1e-6f);
    EXPECT_NEAR(std::fabs(SignedAngle(1, 0, -1, 0)), 3.1415927f, 1e-6f);
    EXPECT_NEAR(SignedAngle(2, 2, 5, 5), 0.0f, 1e-3f);
    EXPECT_EQ(SignedAngle(0, 0, 1, 0), 0.0f);
}
