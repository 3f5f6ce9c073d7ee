// Resolving one body: separations from everything it touched, the bounce off the contact
// direction, the spin a box takes from the corners that hit, and the rest check.
#include <cmath>
#include "physics/PhysicsConfig.h"
#include "physics/Resolution.h"
#include "physics/World.h"

namespace {
constexpr float kSpinGain = 0.5f * 0.00025f;
constexpr float kSpinDeadBand = 0.001f;
constexpr float kSpinLimit = 0.15f;

float AbsSum(const Vec3& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

// The bounce shared by both kinds: reflect the frame's motion off the contact direction.
void Bounce(Body& body, float strength) {
    const float m = (AbsSum(body.impulse) + AbsSum(body.vel)) * strength;
    // The rebound grows with the square of the speed, so past some speed it would hand back
    // more than came in; a bounce never does. Bodies under the calm velocity limit never
    // come near that speed.
    const float arriving = Length(body.vel) + Length(body.impulse);
    Vec3 r, n;
    if (body.disp.IsZero()) {
        r = n = body.push;
    } else {
        n = body.push = Normalize(body.push);
        r = body.disp - n * (2.0f * Dot(body.disp, n));
    }
    if (Dot(r, n) >= 0.0f) {
        body.vel = r * m;
        const float leaving = Length(body.vel);
        if (leaving > arriving) body.vel *= arriving / leaving;
    }
    body.vel += body.impulse;
    body.impulse = Vec3();
}

// Lever arm of a corner coordinate, kept away from 0 and from the full half-size.
float Lever(float u) {
    const float threshold = physicsConfig.ROT_THRESHOLD;
    if (u >= 0.0f) {
        float a = 1.0f - u;
        if (a != 0.0f) a = std::fmin(std::fmax(a, threshold), 1.0f - threshold);
        return a;
    }
    float a = -1.0f - u;
    if (a != 0.0f) a = std::fmin(std::fmax(a, -(1.0f - threshold)), -threshold);
    return a;
}

float LimitSpin(float s) {
    if (std::fabs(s) < kSpinDeadBand) return 0.0f;
    return std::fmin(std::fmax(s, -kSpinLimit), kSpinLimit);
}
}  // namespace

void Resolve(Body& body, World& world) {
    if (!body.push.IsZero()) body.push = Normalize(body.push);
    const bool isBox = body.kind == Body::Box;
    for (int t : body.tileContacts) {
        if (isBox)
            SeparateBoxFromTile(static_cast<BoxBody&>(body), world.tiles[t]);
        else
            SeparateSphereFromTile(static_cast<SphereBody&>(body), world.tiles[t]);
    }
    for (int other : body.boxContacts) {
        if (isBox)
            SeparateBoxes(static_cast<BoxBody&>(body), world.boxPool[other]);
        else
            SeparateBoxAndSphere(world.boxPool[other], static_cast<SphereBody&>(body));
    }
    for (int other : body.sphereContacts) {
        if (isBox)
            SeparateBoxAndSphere(static_cast<BoxBody&>(body), world.spherePool[other]);
        else
            SeparateSpheres(static_cast<SphereBody&>(body), world.spherePool[other]);
    }
    if (body.contactFlags != 0) {
        body.ApplyContacts();
        if (!body.attached) body.RestCheck(body.pos - body.prevPos);
    }
    body.prevPos = body.pos;
}

void SphereBody::ApplyContacts() {
    const float bounce = physicsConfig.BOUNCE_SPHERE * (isBomb ? 0.2f : 0.5f);
    Bounce(*this, bounce);
}

void BoxBody::ApplyContacts() {
    const Vec3 entryVel = vel;
    Bounce(*this, 0.5f * physicsConfig.BOUNCE_BOX);
    if (followsJoint && !knocked) return;

    Vec3 saved[8];
    for (int i = 0; i < 8; ++i) {
        saved[i] = cornerSpin[i];
        cornerSpin[i] = Vec3();
    }
    const float kx = std::fabs(entryVel.x) * kSpinGain, ky = std::fabs(entryVel.y) * kSpinGain,
                kz = std::fabs(entryVel.z) * kSpinGain;
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    for (int i = 0; i < 8; ++i) {
        if (!(contactFlags & (1u << i))) continue;
        const Vec3& o = cornerOffsets[i];
        const Vec3& s = saved[i];
        Vec3& c = cornerSpin[i];
        if (push.y != 0.0f) {
            const float a = Lever(o.x) * ky + s.z, b = Lever(o.z) * ky + s.x;
            c.z += a;
            c.x += b;
            sz -= a;
            sx += b;
        }
        if (push.z != 0.0f) {
            const float a = Lever(o.x) * kz + s.y, b = Lever(o.y) * kz + s.x;
            c.y += a;
            c.x += b;
            sy += a;
            sx -= b;
        }
        if (push.x != 0.0f) {
            const float a = Lever(o.z) * kx + s.y, b = Lever(o.y) * kx + s.z;
            c.y += a;
            c.z += b;
            sy -= a;
            sz -= b;
        }
    }
    spin = NormalizeQuaternion(Quaternion(1.0f, LimitSpin(sx), LimitSpin(sy), LimitSpin(sz)));
    spinning = true;
}
