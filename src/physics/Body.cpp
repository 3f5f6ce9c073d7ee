// Construction of bodies, the per-frame motion of one body and its rest detection.
#include "physics/Body.h"
#include <cmath>
#include "physics/PhysicsConfig.h"
#include "physics/CharacterHooks.h"

namespace {
// Bodies further out than this are lost for good and go back to their pool.
constexpr float kWorldLimit = 200.0f;
// Beyond these a body is outside the arena's walls or floor.
constexpr float kOutsideLimit = 36.0f;
constexpr float kWall = 30.0f;
constexpr float kBackInside = 29.0f;

bool SpinSettled(const Quaternion& a, const Quaternion& b) {
    return std::fabs(a.w - b.w) < 0.0065f && std::fabs(a.x - b.x) < 0.0065f &&
           std::fabs(a.y - b.y) < 0.0065f && std::fabs(a.z - b.z) < 0.0065f;
}

float MaxAbsComponent(const Vec3& v) {
    return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
}
}  // namespace

// Fills the rotation and corner offsets at once, so they match the orientation before the first
// Integrate.
BoxBody::BoxBody() : Body(Box) { UpdateRotation(); }

SphereBody::SphereBody() : Body(Sphere) {}

void BoxBody::UpdateRotation() {
    rotation = RotationMatrix(orientation);
    for (int i = 0; i < 8; ++i) cornerOffsets[i] = TransformDirection(localCorners[i], rotation);
}

Matrix4 BoxBody::WorldTransform() const { return rotation * TranslationMatrix(pos.x, pos.y, pos.z); }

// An attached body gains its full tint in about 20 frames and loses it in about 10 once it is
// loose.
void Body::FadeTint() {
    if (attached) {
        if (tint < 1.0f) tint += 0.05f;
    } else if (tint > 0.0f) {
        tint -= 0.1f;
    }
}

// Adds this frame's forces by the body's state, knocked first, then joint-following, then loose or
// attached. Returns true only for the last, the one case where linkDirections is filled for the
// caller to use.
bool Body::UpdateVelocity(BodyHost& host, Vec3& linkDirections) {
    const float gravity = physicsConfig.GRAVITY;
    CharacterHooks& characters = host.Characters();
    if (knocked) {
        // A knocked body falls with four times the usual gravity; one that follows a joint gets
        // none here.
        vel.y += 4.0f * gravity;
        if (!links.empty()) {
            vel += characters.DynamicLinkForce(*this);
        } else {
            // The directions are dropped: the false returned below keeps Integrate from turning a
            // knocked body with them.
            Vec3 unused;
            vel += characters.SlotLinkForce(*this, unused);
        }
        return false;
    }
    if (followsJoint) {
        vel += characters.JointFollowForce(*this);
        return false;
    }
    vel.y += gravity;
    if (!attached) return false;
    vel += characters.SlotLinkForce(*this, linkDirections);
    return true;
}

void Body::ClampAndMove() {
    // Loose and standing bodies keep the calm limit that lets the pile settle; a knocked
    // skeleton is in flight and may go as fast as a blow or a throw sends it.
    const float calm = physicsConfig.TERMINAL_VELOCITY;
    // The larger of the two, so a flight limit configured below the calm one cannot slow a knocked
    // body.
    const float limit = knocked ? std::fmax(physicsConfig.FLIGHT_VELOCITY, calm) : calm;
    // Each axis is limited by itself, so a diagonal speed may be greater than the limit.
    vel.x = std::fmin(std::fmax(vel.x, -limit), limit);
    vel.y = std::fmin(std::fmax(vel.y, -limit), limit);
    vel.z = std::fmin(std::fmax(vel.z, -limit), limit);
    pos += vel * kVelocityScale;
}

// Puts a stray body back at 29, just inside the walls at 30. An attached body is caught beyond 36
// and also has its sideways velocity turned round; a bomb is caught as soon as its centre passes
// 30. Nothing limits the height.
void Body::KeepInsideArena(bool isBomb) {
    if (attached) {
        if (pos.x < -kOutsideLimit) { pos.x = -kBackInside; vel.x = -vel.x; }
        if (pos.x > kOutsideLimit) { pos.x = kBackInside; vel.x = -vel.x; }
        if (pos.y < -kOutsideLimit) pos.y = -kBackInside;
        if (pos.z < -kOutsideLimit) { pos.z = -kBackInside; vel.z = -vel.z; }
        if (pos.z > kOutsideLimit) { pos.z = kBackInside; vel.z = -vel.z; }
        return;
    }
    if (isBomb) {
        if (pos.x < -kWall) pos.x = -kBackInside;
        if (pos.x > kWall) pos.x = kBackInside;
        if (pos.y < -kWall) pos.y = -kBackInside;
        if (pos.z < -kWall) pos.z = -kBackInside;
        if (pos.z > kWall) pos.z = kBackInside;
        return;
    }
    // Only a body that crossed a wall or the floor within this frame is put back; one that
    // was already outside stays outside.
    if (pos.x < -kOutsideLimit && prevPos.x > -kWall) pos.x = -kBackInside;
    // A body that went from 28 to 37 is put back at 29; one that went from 31 to 37 is left to fly
    // on.
    if (pos.x > kOutsideLimit && prevPos.x < kWall) pos.x = kBackInside;
    if (pos.y < -kOutsideLimit && prevPos.y > -kWall) pos.y = -kBackInside;
    if (pos.z < -kOutsideLimit && prevPos.z > -kWall) pos.z = -kBackInside;
    if (pos.z > kOutsideLimit && prevPos.z < kWall) pos.z = kBackInside;
}

bool Body::OutsideWorldLimits() const {
    return std::fabs(pos.x) > kWorldLimit || std::fabs(pos.y) > kWorldLimit ||
           std::fabs(pos.z) > kWorldLimit;
}

void BoxBody::Integrate(BodyHost& host) {
    FadeTint();
    contactFlags = 0;
    push = Vec3();
    if (spinning || attached) {
        for (Vec3& s : cornerSpin) s *= 0.75f;
        // The old orientation and corner offsets are kept before the turn; SpinSettled compares
        // against the former to end the spinning.
        prevOrientation = orientation;
        orientation = NormalizeQuaternion(Multiply(orientation, spin));
        for (int i = 0; i < 8; ++i) prevCornerOffsets[i] = cornerOffsets[i];
        UpdateRotation();
        if (SpinSettled(orientation, prevOrientation)) spinning = false;
    }
    Vec3 linkDirections;
    if (UpdateVelocity(host, linkDirections)) {
        // A ragdoll part turns toward its neighbours from the next frame on.
        orientation.x = linkDirections.x;
        // Only x, y and z are replaced, after UpdateRotation has run, so the rotation matrix and
        // corners of this frame still show the old orientation. The next turn normalizes the
        // result.
        orientation.y = linkDirections.y;
        orientation.z = linkDirections.z;
    }
    ClampAndMove();
    KeepInsideArena(false);
    if (OutsideWorldLimits()) {
        // The box has gone back to the host, so nothing after this may touch it.
        host.FreeBox(index);
        return;
    }
    PlaceCorners();
    // Taken after KeepInsideArena, so being put back counts as movement. Integrate does not set
    // prevPos, which must already hold the position from before the move.
    disp = pos - prevPos;
}

void SphereBody::Integrate(BodyHost& host) {
    FadeTint();
    contactFlags = 0;
    push = Vec3();
    Vec3 linkDirections;
    // The result is ignored, as a sphere has no orientation here to turn toward its neighbours.
    UpdateVelocity(host, linkDirections);
    ClampAndMove();
    KeepInsideArena(isBomb);
    if (OutsideWorldLimits()) {
        host.FreeSphere(index);
        return;
    }
    disp = pos - prevPos;
}

// Three counters watch ever smaller movement: below 2.0, below 0.65 and below 0.25. A movement of
// 0.4 raises the first two and clears quitCount; one of 1.0 raises shakeCount, clears twitchCount
// and leaves quitCount as it was. Whichever passes its configured limit first puts the body to
// sleep.
void Body::RestCheck(const Vec3& moved) {
    const float largest = MaxAbsComponent(moved);
    if (largest >= 2.0f) {
        shakeCount = 0;
        return;
    }
    if (++shakeCount > physicsConfig.SHAKE_COUNTER) {
        FallAsleep();
        return;
    }
    if (largest >= 0.65f) {
        twitchCount = 0;
        return;
    }
    if (++twitchCount > physicsConfig.TWITCH_COUNTER) {
        FallAsleep();
        return;
    }
    if (largest >= 0.25f) {
        quitCount = 0;
        return;
    }
    if (++quitCount > physicsConfig.YOU_NEED_TO_QUIT) FallAsleep();
}

// The counters start again from zero, so a woken body gets its full time before it can sleep
// again. The velocity is kept, unlike in PutToRest.
void Body::FallAsleep() {
    asleep = true;
    quitCount = twitchCount = shakeCount = 0;
    contactFlags = 0;
    push = Vec3();
}

// Parts of a skeleton are left alone; any other body is marked buried and loses all its motion.
void Body::PutToRest() {
    if (skeleton) return;
    buried = true;
    asleep = true;
    vel = impulse = disp = Vec3();
}
