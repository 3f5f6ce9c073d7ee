// The character record: copying a spawn template, resetting, choosing an animation, and
// turning to face a direction.
#include "characters/Character.h"
#include <algorithm>
#include <cmath>
#include "characters/Animation.h"
#include "characters/Cast.h"
#include "common/Angles.h"

namespace {
void SetHeading(Character& character, float heading) {
    character.facing = character.targetFacing = heading;
    character.orientation = Quaternion(std::cos(heading / 2.0f), 0.0f, std::sin(heading / 2.0f), 0.0f);
    character.orientationMatrix = FacingMatrix(character.orientation);
}
}  // namespace

Character::Character(const Character& o)
    : position(o.position), velocity(o.velocity), lockedFacing(o.lockedFacing), facing(o.facing),
      targetFacing(o.targetFacing), yawOffset(o.yawOffset), orientation(o.orientation),
      orientationMatrix(o.orientationMatrix), kind(o.kind), downTimer(o.downTimer),
      thrownTimer(o.thrownTimer), animationDone(o.animationDone), grabContact(o.grabContact),
      active(o.active), hitTaken(o.hitTaken), model(o.model), animation(o.animation),
      grabTarget(o.grabTarget), heldLeft(o.heldLeft), heldRight(o.heldRight), hasMoved(o.hasMoved),
      spawnDelay(o.spawnDelay), cameraWeight(o.cameraWeight), cast(o.cast) {}

bool Character::IsPlayer() const { return cast && this == &cast->player; }

void InitCharacter(Character& c) {
    c.position = c.velocity = Vec3();
    c.lockedFacing = c.facing = c.targetFacing = c.yawOffset = 0.0f;
    c.orientation = Quaternion();
    c.orientationMatrix = Matrix4::Identity();
    c.model = Model();
    c.kind = 0;
    c.downTimer = c.thrownTimer = 0;
    c.animationDone = c.grabContact = c.active = c.hitTaken = c.hasMoved = false;
    c.animation = nullptr;
    c.controller.reset();
    c.grabTarget = c.heldLeft = c.heldRight = nullptr;
    c.spawnDelay = 0;
    c.cameraWeight = 1;
}

void SetAnimation(Character& character, int number) {
    if (number < 0 || number >= AnimationCount || !character.cast) return;
    character.animation = &character.cast->animations.animations[number];
    character.model.currentKey = 0;
    character.model.frame = -1;
    character.animationDone = false;
    character.grabContact = false;
}

Matrix4 FacingMatrix(const Quaternion& orientation) {
    // The generic conversion turns the other way about the vertical axis; its transpose
    // puts the skeleton's front along the heading the character walks and faces.
    return Transpose(RotationMatrix(orientation));
}

int KnockDownFramesOfKind(int kind) {
    switch (kind) {
    case KindPlayer: return 52;
    case KindFodder: return 30;
    case KindThug: return 50;
    case KindNinja:
    case KindWildman: return 40;
    default: return 2;
    }
}

float HeadingOf(float x, float z) {
    const float length = std::sqrt(x * x + z * z);
    if (length == 0.0f) return 0.0f;
    const float theta = std::acos(std::clamp(x / length, -1.0f, 1.0f));
    return z < 0.0f ? TwoPi - theta : theta;
}

void FaceDirection(Character& character, Vec3& d) {
    d = Normalize(d);
    // The heading comes from the ground-plane part alone, so a target above or below is
    // still faced squarely.
    if (d.x == 0.0f && d.z == 0.0f) return;
    SetHeading(character, HeadingOf(d.x, d.z));
}

void FacePoint(Character& character, const Vec3& point) {
    Vec3 d = point - character.position;
    if (d.IsZero()) return;
    FaceDirection(character, d);
}
