// Smooth walking paths for the enemies that roam: a Bezier curve sampled at 20 points,
// with an arc-length table so that walking at a steady speed means a steady step along it.
#pragma once
#include <utility>
#include <vector>
#include "common/Vec3.h"

struct WalkPath {
    std::vector<Vec3> controlPoints;
    Vec3 samples[20];
    float length = 0.0f;
    std::vector<std::pair<float, float>> arcTable;  // (t, fraction of the length), both increasing
};

// Samples the curve through the control points (with two or fewer, the points themselves)
// and builds its arc-length table.
void BuildPath(WalkPath& path, const std::vector<Vec3>& controlPoints);
// The sampled curve at parameter t (wrapped into [0, 1]).
Vec3 SampledPoint(const WalkPath& path, float t);
// Curve parameter at the fraction s of the length (wrapped into [0, 1)).
float PathParam(const WalkPath& path, float s);
Vec3 PathPoint(const WalkPath& path, float s);
// Direction of travel at the fraction s (not normalised).
Vec3 PathDirection(const WalkPath& path, float s);
