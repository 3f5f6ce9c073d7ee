// Fodder: wait a while, wander a random curve across the arena, wait again. They never
// fight; they are there to be beaten, grabbed and thrown.
#include "characters/Cast.h"
#include "characters/EnemyControllers.h"
#include "common/Random.h"

namespace {
constexpr int AnimationIdle = 48;
constexpr int AnimationWalk = 49;
constexpr float WanderSpeed = 0.5f;

Vec3 RandomSpot() {
    const float z = RandomUnit() * 60.0f - 30.0f;
    const float x = RandomUnit() * 60.0f - 30.0f;
    return Vec3(x, 0.0f, z);
}
}  // namespace

void FodderController::Update(Character& character) {
    if (state == Waiting) {
        if (--waitFrames <= 0) PlanWander(character);
    } else if (state == Wandering && !FollowPath(character, WanderSpeed)) {
        state = Waiting;
        move = 0;
        waitFrames = RandomInt() % 41 + 60;
        SetAnimation(character, AnimationIdle);
    }
}

void FodderController::PlanWander(Character& character) {
    const Vec3 start(character.position.x, 0.0f, character.position.z);
    const Vec3 first = RandomSpot();
    const Vec3 second = RandomSpot();
    BuildPath(path, {start, first, second});
    state = Wandering;
    progress = 0.0f;
    move = 0;
    SetAnimation(character, AnimationWalk);
}
