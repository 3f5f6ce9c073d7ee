// Wildmen: no paths; they stalk the player from a distance, spread away from each other,
// drift to cut the player off, and pounce.
#include <cmath>
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/EnemyControllers.h"
#include "common/Random.h"

namespace {
constexpr int AnimationWalk = 61, AnimationPounce = 62;
constexpr float StalkSpeed = 0.6f;
constexpr float SpreadDistance = 45.0f;

// The remainder 0..40 plus 50 gives a delay of 50 to 90 updates.
int PounceDelay() { return RandomInt() % 41 + 50; }

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }
}  // namespace

WildmanController::WildmanController() {
    // Update decrements before it tests, so a draw of 0 or 1 ends the wait on the first update and
    // 10 on the tenth.
    waitFrames = RandomInt() % 11;
    pounceTimer = PounceDelay();
}

void WildmanController::Update(Character& character) {
    if (pounceTimer > 0) --pounceTimer;
    switch (state) {
    case Waiting:
        if (--waitFrames <= 0)
            StartStalking(character);
        else
            FacePoint(character, character.cast->player.position);
        break;
    case Stalking:
        Stalk(character);
        break;
    case Pouncing:
        // Only these frames of the animation move him. FacePoint is not called again in this
        // state, so the lunge does not home in on the player.
        if (character.model.frame >= 15 && character.model.frame <= 26) {
            const Vec3 step = FacingVector(character) * 2.0f;
            MoveCharacter(character, step.x, step.y, step.z);
        }
        if (character.animationDone) {
            character.cameraWeight = 1;
            StartStalking(character);
        }
        break;
    default:
        break;
    }
}

void WildmanController::StartStalking(Character& character) {
    state = Stalking;
    move = 0;
    SetAnimation(character, AnimationWalk);
    // The timer also runs down while waiting and pouncing; drawing it afresh gives every stalk its
    // full delay.
    pounceTimer = PounceDelay();
}

void WildmanController::Stalk(Character& character) {
    Cast& cast = *character.cast;
    const Character& player = cast.player;
    FacePoint(character, player.position);
    const Vec3 away = Flat(character.position - player.position);
    const float distance = Length(away);
    const Vec3 a = Normalize(away);
    Vec3 steer;
    // With a preferredDistance of 100 he closes in only beyond 130; nearer than that, this term is
    // zero.
    if (distance > 1.3f * preferredDistance) steer = -a;
    // Beyond the limit above, this cancels the approach. Redrawing the timer on each such update
    // keeps the test at the end from starting a pounce while downTimer runs.
    if (player.downTimer != 0) {
        steer += a;
        pounceTimer = PounceDelay();
    }
    if (Character* other = FindNearest(cast, character, KindWildman)) {
        const Vec3 apart = Flat(character.position - other->position);
        if (!apart.IsZero() && Length(apart) < SpreadDistance) steer += Normalize(apart);
    }
    if (cast.playerWalked) {
        // The signs point from the player towards the origin on each axis: a player at x = 30, z =
        // -10 gives (-1, 0, 1), about (-0.71, 0, 0.71) once normalised.
        const float sx = player.position.x < 0.0f ? 1.0f : -1.0f;
        const float sz = player.position.z < 0.0f ? 1.0f : -1.0f;
        steer += Normalize(Vec3(sx, 0.0f, sz));
    }
    // However many terms were added, the step is StalkSpeed long; if they cancel out, the vector
    // stays zero and he stands still.
    steer = Normalize(steer);
    MoveCharacter(character, StalkSpeed * steer.x, 0.0f, StalkSpeed * steer.z);
    if (pounceTimer == 0) StartPounce(character);
}

void WildmanController::StartPounce(Character& character) {
    FacePoint(character, character.cast->player.position);
    state = Pouncing;
    move = MovePounce;
    SetAnimation(character, AnimationPounce);
    character.cameraWeight = 12;
}
