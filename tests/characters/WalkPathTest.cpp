// Walking paths: the sampled Bezier curve, the arc-length table and its lookups.
#include <gtest/gtest.h>
#include "characters/WalkPath.h"

namespace {
WalkPath Bend() {
    WalkPath path;
    BuildPath(path, {Vec3(0, 0, 0), Vec3(10, 0, 20), Vec3(20, 0, 0)});
    return path;
}
}  // namespace

TEST(WalkPath, SamplesTheCurveEndToEnd) {
    WalkPath path = Bend();
    EXPECT_EQ(path.samples[0], Vec3(0, 0, 0));
    EXPECT_NEAR(path.samples[19].x, 20.0f, 1e-5f);
    EXPECT_NEAR(path.samples[19].z, 0.0f, 1e-5f);
    // The quadratic curve's middle lies halfway up to the control point.
    Vec3 middle = SampledPoint(path, 0.5f);
    EXPECT_NEAR(middle.x, 10.0f, 0.05f);
    EXPECT_NEAR(middle.z, 10.0f, 0.1f);
    float sum = 0.0f;
    for (int i = 0; i < 19; ++i) sum += Length(path.samples[i + 1] - path.samples[i]);
    EXPECT_FLOAT_EQ(path.length, sum);
}

TEST(WalkPath, ArcTableRisesFromZeroToExactlyOne) {
    WalkPath path = Bend();
    ASSERT_GE(path.arcTable.size(), 3u);
    EXPECT_EQ(path.arcTable.front(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(path.arcTable.back().second, 1.0f);
    EXPECT_EQ(path.arcTable.back().first, 1.0f);
    for (size_t i = 1; i < path.arcTable.size(); ++i) {
        EXPECT_GT(path.arcTable[i].first, path.arcTable[i - 1].first);
        EXPECT_GE(path.arcTable[i].second, path.arcTable[i - 1].second);
    }
}

TEST(WalkPath, ParamAndPointLookups) {
    WalkPath path = Bend();
    EXPECT_EQ(PathParam(path, 0.0f), 0.0f);
    EXPECT_NEAR(PathParam(path, 0.9999f), 1.0f, 0.001f);
    EXPECT_EQ(PathPoint(path, 1.0f), PathPoint(path, 0.0f));  // s wraps into [0, 1)
    EXPECT_EQ(PathPoint(path, -0.25f), PathPoint(path, 0.75f));
    // Equal fractions of the length are equal distances along the curve.
    float quarter = 0.0f;
    Vec3 previous = PathPoint(path, 0.0f);
    for (int i = 1; i <= 100; ++i) {
        Vec3 p = PathPoint(path, 0.0025f * i);
        quarter += Length(p - previous);
        previous = p;
    }
    EXPECT_NEAR(quarter, 0.25f * path.length, 0.25f);
    // The direction at the start leans along the first leg; at the very end it points at the last sample.
    Vec3 start = PathDirection(path, 0.0f);
    EXPECT_GT(start.x, 0.0f);
    EXPECT_GT(start.z, 0.0f);
    Vec3 end = PathDirection(path, 0.99999f);
    EXPECT_GE(end.x, 0.0f);
}

TEST(WalkPath, StraightAndStandingPathsStayFinite) {
    WalkPath line;
    BuildPath(line, {Vec3(0, 0, 0), Vec3(19, 0, 0)});
    EXPECT_FLOAT_EQ(line.length, 19.0f);
    EXPECT_NEAR(PathPoint(line, 0.5f).x, 9.5f, 1e-4f);
    WalkPath still;
    BuildPath(still, {Vec3(3, 0, 3), Vec3(3, 0, 3), Vec3(3, 0, 3)});
    EXPECT_EQ(still.length, 0.0f);
    EXPECT_EQ(PathPoint(still, 0.4f), Vec3(3, 0, 3));
}
