// Bezier sampling by repeated interpolation, adaptive arc-length subdivision, and the
// lookups that turn a walked fraction into a point and a heading.
#include "characters/WalkPath.h"
#include <cmath>
#include <deque>

namespace {
constexpr int SampleCount = 20;
constexpr float SampleStep = 1.0f / 19.0f;

Vec3 BezierPoint(std::vector<Vec3> points, float t) {
    while (points.size() > 1) {
        for (size_t i = 0; i + 1 < points.size(); ++i) points[i] = points[i] + (points[i + 1] - points[i]) * t;
        points.pop_back();
    }
    return points.empty() ? Vec3() : points[0];
}
}  // namespace

void BuildPath(WalkPath& path, const std::vector<Vec3>& controlPoints) {
    path.controlPoints = controlPoints;
    // Two points give their straight line and one point a standstill, so every sample is set.
    for (int i = 0; i < SampleCount; ++i)
        path.samples[i] = BezierPoint(controlPoints, static_cast<float>(i) / 19.0f);
    path.length = 0.0f;
    for (int i = 0; i + 1 < SampleCount; ++i) path.length += Length(path.samples[i + 1] - path.samples[i]);

    path.arcTable.assign(1, {0.0f, 0.0f});
    std::deque<std::pair<float, float>> work{{0.0f, 1.0f}};
    // A cusp never meets the error bound, so splitting stops at a millionth of the range.
    while (!work.empty()) {
        auto [a, b] = work.front();
        float m = (a + b) * 0.5f;
        Vec3 pa = SampledPoint(path, a), pm = SampledPoint(path, m), pb = SampledPoint(path, b);
        float first = Length(pm - pa), second = Length(pb - pm);
        float error = first + second - Length(pb - pa);
        if (error > 0.05f && b - a > 1e-6f) {
            work.pop_front();
            work.push_front({m, b});
            work.push_front({a, m});
            continue;
        }
        float s = path.arcTable.back().second;
        path.arcTable.push_back({m, s + first});
        path.arcTable.push_back({b, s + first + second});
        work.pop_front();
    }
    // A path that goes nowhere keeps its fractions at 0 rather than dividing by zero.
    if (path.length > 0.0f)
        for (auto& entry : path.arcTable) entry.second /= path.length;
    path.arcTable.back().second = 1.0f;
}

Vec3 SampledPoint(const WalkPath& path, float t) {
    while (t > 1.0f) t -= 1.0f;
    while (t < 0.0f) t += 1.0f;
    if (t == 0.0f) return path.samples[0];
    if (t == 1.0f) return path.samples[SampleCount - 1];
    int i = static_cast<int>(std::floor(19.0f * t));
    if (i >= SampleCount - 1) return path.samples[SampleCount - 1];
    float t0 = i * SampleStep, t1 = (i + 1) * SampleStep;
    float f = (t - t0) / (t1 - t0);
    return path.samples[i] + (path.samples[i + 1] - path.samples[i]) * f;
}

float PathParam(const WalkPath& path, float s) {
    while (s >= 1.0f) s -= 1.0f;
    while (s < 0.0f) s += 1.0f;
    const auto& table = path.arcTable;
    for (size_t i = 1; i < table.size(); ++i) {
        if (table[i].second > s) {
            auto [t0, s0] = table[i - 1];
            auto [t1, s1] = table[i];
            return t0 + (t1 - t0) * (s - s0) / (s1 - s0);
        }
    }
    return table.empty() ? 0.0f : table.back().first;
}

Vec3 PathPoint(const WalkPath& path, float s) { return SampledPoint(path, PathParam(path, s)); }

Vec3 PathDirection(const WalkPath& path, float s) {
    float t = PathParam(path, s);
    if (t + 0.002f >= 1.0f) return path.samples[SampleCount - 1] - SampledPoint(path, t);
    return SampledPoint(path, t + 0.002f) - SampledPoint(path, t);
}
