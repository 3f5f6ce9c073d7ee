// Thugs: walk about, punch the player when it stands in front of them, and pick up fodder
// to hurl at the player.
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/EnemyControllers.h"
#include "common/Random.h"
#include "physics/CharacterBodies.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

namespace {
constexpr int AnimationStand = 50, AnimationWalk = 51, AnimationPunch = 52, AnimationGrab = 53,
              AnimationThrow = 54;
constexpr int PunchCooldown = 80;
constexpr float PunchRange = 26.0f;
constexpr float GrabRange = 12.0f;
}  // namespace

ThugController::ThugController() {
    // Gives 20 to 40 frames for a non-negative random number, so thugs created together need not
    // set off together.
    waitFrames = RandomInt() % 21 + 20;
    attackCooldown = PunchCooldown;
    turnCooldown = 45;
}

void ThugController::Update(Character& character) {
    --attackCooldown;
    --turnCooldown;
    --chaseCooldown;
    // A true result ends the frame, leaving the switch just the three acting states. The timers
    // above have already counted; they may run below 0, since TryAction only asks whether they are
    // above it.
    if (WaitOrWalk(character, {AnimationWalk, -0.65f, 45, 0.25f})) return;
    switch (state) {
    case Punching: Punch(character); break;
    case Grabbing: Grab(character); break;
    case Throwing: Throw(character); break;
    default: break;
    }
}

bool ThugController::TryAction(Character& character, float* q) {
    if (attackCooldown > 0 || chaseCooldown > 0) return false;
    Cast& cast = *character.cast;
    const Vec3 v = cast.player.position - character.position;
    if (v.IsZero()) return false;
    const float ahead = Dot(v, FacingVector(character));
    if (q) *q = ahead;
    // The value ahead is a distance along the facing, not an angle: a player 20 units off needs to
    // be just over 0.3 units forward, so nearly the whole half circle in front counts.
    if (ahead > 0.3f && Length(v) < PunchRange) {
        StartPunch(character);
        return true;
    }
    Character* fodder = FindNearest(cast, character, KindFodder);
    if (!fodder || character.grabTarget || character.heldLeft) return false;
    Vec3 w = fodder->position - character.position;
    // Range and facing are judged on the ground. Fodder exactly above or below leaves a zero
    // vector, which gives no direction to face.
    w.y = 0.0f;
    if (w.IsZero() || Length(w) >= GrabRange) return false;
    FaceDirection(character, w);
    character.grabTarget = fodder;
    state = Grabbing;
    SetAnimation(character, AnimationGrab);
    character.cameraWeight = 12;
    return true;
}

void ThugController::StartPunch(Character& character) {
    FacePoint(character, character.cast->player.position);
    state = Punching;
    move = MovePunch;
    SetAnimation(character, AnimationPunch);
    attackCooldown = PunchCooldown;
    character.cameraWeight = 12;
}

void ThugController::Punch(Character& character) {
    const Vec3 step = FacingVector(character) * 0.5f;
    MoveCharacter(character, step.x, step.y, step.z);
    if (character.model.frame == 5) PlaySound(character, 9);
    if (character.animationDone) {
        character.cameraWeight = 1;
        PlanApproach(character, AnimationWalk);
    }
}

void ThugController::Grab(Character& character) {
    World& world = character.cast->world;
    if (character.model.frame == 4 && character.grabTarget) {
        Character& target = *character.grabTarget;
        character.grabTarget = nullptr;
        Body* hand = SphereSlotBody(world, character.model, 1);
        Body* held = BoxSlotBody(world, target.model, 0);
        if (hand && held) {
            GrabLink(world, *hand, *held);
            character.grabContact = true;
            KnockDown(target, 100, Vec3(), true);
            // Both hands point at the same victim, because Throw looks at heldRight while
            // TryAction checks heldLeft before starting another grab.
            character.heldLeft = character.heldRight = &target;
        }
    }
    // The throw follows even when no link was made; with heldRight null it plays through and
    // releases nothing.
    if (character.animationDone) {
        state = Throwing;
        SetAnimation(character, AnimationThrow);
        FacePoint(character, character.cast->player.position);
    }
}

void ThugController::Throw(Character& character) {
    World& world = character.cast->world;
    const Vec3 f = FacingVector(character);
    const Vec3 v = Normalize(Vec3(f.x, 0.02f, f.z)) * (physicsConfig.BASE_THROW + 6000.0f);
    // Clearing heldRight below keeps the release to a single time, even if frame 19 lasts several
    // updates.
    if (character.model.frame == 19 && character.heldRight) {
        Character& held = *character.heldRight;
        LetGo(held);
        KnockDown(held, 40, v, false);
        MarkSkeletonThrown(world, held.model, &character, 20);
        character.heldLeft = character.heldRight = nullptr;
    }
    if (character.animationDone) {
        character.cameraWeight = 1;
        state = Waiting;
        move = 0;
        waitFrames = RandomInt() % 21 + 20;
        SetAnimation(character, AnimationStand);
        // The cooldown restarts here and not at the grab, so the 80 updates count from the end of
        // the throw.
        attackCooldown = PunchCooldown;
    }
}
