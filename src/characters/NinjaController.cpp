// Ninjas: walk about quickly, punch from close range and jump-kick from further away.
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/EnemyControllers.h"
#include "common/Random.h"

namespace {
// Runs a ninja one frame at a time. Update counts the cooldowns down and lets WaitOrWalk handle
// waiting and walking, which calls back into TryAction to see whether the player is in reach. A
// chosen move puts the ninja in the Attacking state, and Attack then plays it until the animation
// ends and a new approach puts it back to walking.
constexpr int AnimationWalk = 57, AnimationJumpKick = 58, AnimationPunch = 59;
constexpr int AttackCooldown = 60;
}  // namespace

NinjaController::NinjaController() {
    waitFrames = RandomInt() % 11 + 10;
    attackCooldown = AttackCooldown;
    turnCooldown = 10;
}

void NinjaController::Update(Character& character) {
    --attackCooldown;
    // The counters are not stopped at 0; WaitOrWalk needs turnCooldown below 0 before it allows a
    // turn.
    --turnCooldown;
    --chaseCooldown;
    if (WaitOrWalk(character, {AnimationWalk, -0.3f, 10, 0.6f})) return;
    if (state == Attacking) Attack(character);
}

bool NinjaController::TryAction(Character& character, float* q) {
    if (attackCooldown > 0 || chaseCooldown > 0) return false;
    const Vec3 v = character.cast->player.position - character.position;
    if (v.IsZero()) return false;
    const float ahead = Dot(v, FacingVector(character));
    // This is a length along the facing, not a cosine. After the early returns above, q keeps the
    // caller's value.
    if (q) *q = ahead;
    const float distance = Length(v);
    // The punch is tested first, so the kick is left for distances from 20 to just under 30. With
    // the player 10 units ahead, a distance of 15 gives a punch and 25 a kick.
    if (ahead > -0.3f && distance < 20.0f) {
        move = MovePunch;
    } else if (ahead > 0.4f && distance < 30.0f) {
        move = MoveJumpKick;
    } else {
        return false;
    }
    StartAttack(character);
    return true;
}

void NinjaController::StartAttack(Character& character) {
    FacePoint(character, character.cast->player.position);
    state = Attacking;
    SetAnimation(character, move == MoveJumpKick ? AnimationJumpKick : AnimationPunch);
    attackCooldown = AttackCooldown;
    character.cameraWeight = 12;
}

void NinjaController::Attack(Character& character) {
    const int frame = character.model.frame;
    const bool kick = move == MoveJumpKick;
    const int strikeFrame = kick ? 15 : 11;
    if (frame == strikeFrame) PlaySound(character, kick ? 9 : 4);
    // The ninja stands still up to and including the strike frame and lunges from the next one on,
    // frame 16 for a kick and 12 for a punch.
    if (frame > strikeFrame) {
        const Vec3 step = FacingVector(character) * (kick ? 1.6f : 0.7f);
        MoveCharacter(character, step.x, step.y, step.z);
    }
    if (character.animationDone) {
        character.cameraWeight = 1;
        PlanApproach(character, AnimationWalk);
    }
}
