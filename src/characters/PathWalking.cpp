// Walking the enemies' paths, planning a bent approach, and the waiting and walking states
// that thugs and ninjas share.
#include <cmath>
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/EnemyControllers.h"
#include "common/Angles.h"
#include "common/Random.h"

// Moves enemies along curved paths and decides when a path is dropped for a new one. FollowPath
// keeps progress as a fraction of the path, so a speed of 0.6 on a path 30 long adds 0.02 a step,
// and it adds nothing while the character has not moved. PlanApproach builds a new path and resets
// progress, and WaitOrWalk chooses each frame between acting, replanning and following.
bool PathWalker::FollowPath(Character& character, float speed) {
    if (path.length != 0.0f && character.hasMoved) progress += speed / path.length;
    if (progress >= 1.0f) return false;
    const Vec3 p = PathPoint(path, progress);
    // The step is the gap to the path point, so a character pushed aside is drawn back to its
    // path.
    MoveCharacter(character, p.x - character.position.x, p.y, p.z - character.position.z);
    const Vec3 a = PathDirection(path, progress);
    float heading = SignedAngle(a.x, a.z, 1.0f, 0.0f);
    if (heading < 0.0f) heading += TwoPi;
    character.targetFacing = heading;
    return true;
}

void PathWalker::PlanApproach(Character& character, int walkAnimation) {
    const Character& player = character.cast->player;
    Vec3 goal;
    if (player.downTimer != 0) {
        goal = Vec3(player.position.x, 0.0f, player.position.z);
    } else {
        // x is drawn in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated.
        const float x = static_cast<float>(RandomInt() % 49 - 24);
        goal = Vec3(x, 0.0f, static_cast<float>(RandomInt() % 49 - 24));
    }
    const Vec3 start(character.position.x, 0.0f, character.position.z);
    const Vec3 d = goal - start;
    Vec3 bend;
    if (!d.IsZero()) {
        const float r = static_cast<float>(RandomInt()) / 32767.0f * 2.0f - 1.0f;
        // (d.z, -d.x) is at right angles to the way there, so the path bows up to 20 units to
        // either side.
        bend = Vec3(d.z, 0.0f, -d.x) / Length(d) * (20.0f * r);
    }
    const Vec3 middle = (start + goal) * 0.5f + bend;
    const Vec3 toMiddle = middle - goal;
    // The path ends 8 units from the goal on the side of the middle point: with the goal at x = 20
    // and the middle at x = 10, it ends at x = 12.
    const Vec3 end = toMiddle.IsZero() ? goal : goal + toMiddle / Length(toMiddle) * 8.0f;
    BuildPath(path, {start, middle, end});
    state = 1;
    progress = 0.0f;
    move = 0;
    SetAnimation(character, walkAnimation);
}

bool FighterController::WaitOrWalk(Character& character, const WalkSettings& settings) {
    if (state == 0) {
        if (!TryAction(character, nullptr) && --waitFrames <= 0) PlanApproach(character, settings.walkAnimation);
        return true;
    }
    if (state != 1) return false;
    // While the player is down the path is aimed at it again, but not before the 90 set below have
    // been counted down.
    if (character.cast->player.downTimer != 0 && chaseCooldown <= 0) {
        PlanApproach(character, settings.walkAnimation);
        chaseCooldown = 90;
        return true;
    }
    // Starts at 0 so that a TryAction which returns without measuring does not look like a player
    // behind when turnTest is negative.
    float q = 0.0f;
    if (TryAction(character, &q)) return true;
    if (q < settings.turnTest && turnCooldown < 0) {
        turnCooldown = settings.turnFrames;
        PlanApproach(character, settings.walkAnimation);
        return true;
    }
    if (!FollowPath(character, settings.speed)) PlanApproach(character, settings.walkAnimation);
    return true;
}
