// The bisection searches that move bodies out of each other and out of arena tiles.
#include <cmath>
#include "physics/Grid.h"
#include <utility>
#include "physics/PhysicsConfig.h"
#include "physics/Resolution.h"
#include "physics/World.h"

namespace {
constexpr float kBoxSphereReach = 5.76f;
constexpr float kSphereReach = 7.84f;

// Probes back and forth along each moving body's step, halving the steps, and keeps the
// last position found free. Body k moves by steps[k]; overlap(t) tests the current
// positions, which lie t whole steps back from where the search started.
template <int N, typename Overlap>
void Bisect(Body* const (&bodies)[N], Vec3 (&steps)[N], Overlap overlap) {
    Vec3 safe[N];
    for (int k = 0; k < N; ++k) safe[k] = bodies[k]->prevPos;
    bool inside = true;
    float t = 0.0f, stride = 1.0f;
    for (int probe = 1; probe < physicsConfig.ITERATION_GIVE_UP; ++probe) {
        for (int k = 0; k < N; ++k) {
            if (inside)
                bodies[k]->pos -= steps[k];
            else
                bodies[k]->pos += steps[k];
        }
        t += inside ? stride : -stride;
        inside = overlap(t);
        if (!inside)
            for (int k = 0; k < N; ++k) safe[k] = bodies[k]->pos;
        for (int k = 0; k < N; ++k) steps[k] *= 0.5f;
        stride *= 0.5f;
    }
    for (int k = 0; k < N; ++k) bodies[k]->pos = safe[k];
}

bool InTileCube(const Vec3& c) {
    return c.x >= -3.0f && c.x <= 3.0f && c.y >= -3.0f && c.y <= 3.0f && c.z >= -3.0f && c.z <= 3.0f;
}

bool BoxInTile(const BoxBody& box, const Vec3& centre, const ArenaTile& tile) {
    const Vec3 offset = centre - tile.tilePos;
    for (const Vec3& corner : box.cornerOffsets)
        if (InTileCube(offset + corner)) return true;
    return false;
}

// A corner of y (centred at yCentre) inside x (centred at xCentre), in x's box coordinates.
bool AnyCornerInside(const BoxBody& y, const Vec3& yCentre, const BoxBody& x, const Vec3& xCentre) {
    const Vec3 offset = yCentre - xCentre;
    // The rows of the rotation are the box's axes: the inverse turn, without a copy of it.
    const Matrix4& m = x.rotation;
    for (const Vec3& corner : y.cornerOffsets) {
        const Vec3 p = offset + corner;
        // One axis at a time, so most corners are rejected after a single row.
        const float qx = p.x * m.m[0][0] + p.y * m.m[0][1] + p.z * m.m[0][2];
        if (qx < -1.0f || qx > 1.0f) continue;
        const float qy = p.x * m.m[1][0] + p.y * m.m[1][1] + p.z * m.m[1][2];
        if (qy < -1.0f || qy > 1.0f) continue;
        const float qz = p.x * m.m[2][0] + p.y * m.m[2][1] + p.z * m.m[2][2];
        if (qz >= -1.0f && qz <= 1.0f) return true;
    }
    return false;
}

bool BoxesOverlap(const BoxBody& a, const Vec3& aCentre, const BoxBody& b, const Vec3& bCentre) {
    return AnyCornerInside(a, aCentre, b, bCentre) || AnyCornerInside(b, bCentre, a, aCentre);
}

// Where along a two-box search a corner of one box lies inside the other. The probes move
// both boxes along fixed steps, so each corner runs along a straight line through the other
// box and is inside it over one stretch of t, found once; the probes then only look the
// t up instead of turning sixteen corners into box coordinates each time.
class CornerSpans {
public:
    // Corners of y in box x, with y's centre at yStart - t × yStep and x's at xStart - t × xStep.
    void Add(const BoxBody& y, const Vec3& yStart, const Vec3& yStep, const BoxBody& x, const Vec3& xStart,
             const Vec3& xStep) {
        const Vec3 drift = x.ToBoxCoordinates(yStep - xStep);
        const Vec3 offset = yStart - xStart;
        for (const Vec3& corner : y.cornerOffsets) {
            const Vec3 q = x.ToBoxCoordinates(offset + corner);
            float from = -kFar, to = kFar;
            if (Clip(q.x, drift.x, from, to) && Clip(q.y, drift.y, from, to) && Clip(q.z, drift.z, from, to)) {
                spans[count][0] = from;
                spans[count][1] = to;
                ++count;
            }
        }
    }
    bool Contains(float t) const {
        for (int i = 0; i < count; ++i)
            if (t >= spans[i][0] && t <= spans[i][1]) return true;
        return false;
    }

private:
    static constexpr float kFar = 1e30f;
    // Narrows [from, to] to the t where q - t × w lies in [-1, 1]; false when nothing is left.
    static bool Clip(float q, float w, float& from, float& to) {
        if (w == 0.0f) return q >= -1.0f && q <= 1.0f;
        float a = (q - 1.0f) / w, b = (q + 1.0f) / w;
        if (a > b) std::swap(a, b);
        from = std::fmax(from, a);
        to = std::fmin(to, b);
        return from <= to;
    }

    float spans[16][2];
    int count = 0;
};

bool CornerInSphere(const BoxBody& box, const Vec3& boxCentre, const Vec3& sphereCentre, float radius) {
    const Vec3 offset = boxCentre - sphereCentre;
    const float reach = radius * radius;
    for (const Vec3& corner : box.cornerOffsets)
        if (LengthSquared(offset + corner) < reach) return true;
    return false;
}
}  // namespace

void SeparateBoxFromTile(BoxBody& box, const ArenaTile& tile) {
    Body* const bodies[1] = {&box};
    Vec3 steps[1] = {box.disp * 0.5f};
    if (BoxInTile(box, box.prevPos, tile)) steps[0] = -tile.Normal();
    Bisect(bodies, steps, [&](float) { return BoxInTile(box, box.pos, tile); });
}

void SeparateSphereFromTile(SphereBody& sphere, const ArenaTile& tile) {
    Body* const bodies[1] = {&sphere};
    Vec3 steps[1] = {};
    if (SphereTouchesTile(tile, sphere)) steps[0] = -tile.Normal();
    Bisect(bodies, steps, [&](float) { return SphereTouchesTile(tile, sphere); });
}

void SeparateBoxes(BoxBody& a, BoxBody& b) {
    Body* const bodies[2] = {&a, &b};
    Vec3 steps[2];
    if (!a.attached && !b.attached) {
        steps[0] = a.disp * 0.5f;
        steps[1] = b.disp * 0.5f;
    } else {
        steps[0] = (a.asleep && b.attached) ? Vec3() : b.pos - a.pos;
        steps[1] = (b.asleep && a.attached) ? Vec3() : a.pos - b.pos;
    }
    if (BoxesOverlap(a, a.prevPos, b, b.prevPos)) {
        if (!a.asleep) steps[0] = b.pos - a.pos;
        if (!b.asleep) steps[1] = a.pos - b.pos;
    }
    CornerSpans spans;
    spans.Add(a, a.pos, steps[0], b, b.pos, steps[1]);
    spans.Add(b, b.pos, steps[1], a, a.pos, steps[0]);
    Bisect(bodies, steps, [&](float t) { return spans.Contains(t); });
}

void SeparateBoxAndSphere(BoxBody& box, SphereBody& sphere) {
    Body* const bodies[2] = {&box, &sphere};
    Vec3 steps[2] = {box.disp * 0.5f, sphere.disp * 0.5f};
    if (CornerInSphere(box, box.prevPos, sphere.prevPos, sphere.radius) ||
        LengthSquared(sphere.pos - box.pos) <= kBoxSphereReach) {
        if (!box.asleep) steps[0] = sphere.pos - box.pos;
        if (!sphere.asleep) steps[1] = box.pos - sphere.pos;
    }
    Bisect(bodies, steps, [&](float) {
        return CornerInSphere(box, box.pos, sphere.pos, sphere.radius) ||
               LengthSquared(sphere.pos - box.pos) <= kBoxSphereReach;
    });
}

void SeparateSpheres(SphereBody& a, SphereBody& b) {
    Body* const bodies[2] = {&a, &b};
    const Vec3 towardB = Normalize(b.pos - a.pos);
    Vec3 steps[2] = {a.asleep ? Vec3() : towardB * kSphereReach,
                     b.asleep ? Vec3() : towardB * -kSphereReach};
    Bisect(bodies, steps, [&](float) { return LengthSquared(a.pos - b.pos) <= kSphereReach; });
}
