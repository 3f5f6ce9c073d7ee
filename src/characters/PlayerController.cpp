// The player's states other than attacking: standing, walking with the double-tap dash,
// grabbing and throwing, the dance routine and the scripted poses.
#include "characters/PlayerController.h"
#include <cmath>
#include <iterator>
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerKeys.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "physics/CharacterBodies.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

namespace {
// Marks a key that has started a walk and is still down. Being negative it can't pass for a recent
// tap in Stand, and Update leaves it alone, so it lasts until Walk sees the key released.
constexpr int TapHeld = -10;
// Walk sets 7 on release and the next Update already lowers it to 6, so a new press dashes in any
// of the six following frames; in the seventh the timer is 0.
constexpr int TapWindow = 7;
constexpr int HitMemoryFrames = 35;

// The direction keys in the order they are looked at, with their tap timer and dash move.
struct DirectionKey {
    int action;
    int tap;
    int dashMove;
};
// The order matters twice: Stand acts on the first key found down, so left wins over up, and
// KeepSteadyView uses the index as the bit number.
constexpr DirectionKey kDirections[] = {
    {ActionMoveLeft, PlayerController::TapLeft, PlayerController::DashLeft},
    {ActionMoveRight, PlayerController::TapRight, PlayerController::DashRight},
    {ActionMoveUp, PlayerController::TapUp, PlayerController::DashUp},
    {ActionMoveDown, PlayerController::TapDown, PlayerController::DashDown},
};

Vec3 CameraView(const Character& c) {
    return c.cast->hooks.cameraView ? c.cast->hooks.cameraView() : Vec3(0.0f, 0.0f, 1.0f);
}

int HeldAnimation(const Character& c, int empty, int left, int right, int both) {
    if (HoldsTwo(c)) return both;
    if (c.heldLeft) return left;
    if (c.heldRight) return right;
    return empty;
}

bool AllDifferent(const int* v) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (v[i] == v[j]) return false;
    return true;
}

// Dance steps 1 to 32 and the animation each plays.
constexpr int kDanceAnimations[33] = {0,  31, 32, 31, 32, 33, 34, 35, 35, 35, 35, 36, 37, 38, 39, 40, 41,
                                      42, 42, 42, 43, 42, 44, 45, 45, 45, 46, 47, 47, 47, 47, 47, 47};
}  // namespace

// Turns the input by the heading of the view's ground direction. Looking along +z the heading is 0
// and the input comes back unchanged; looking along +x it is 270 degrees, so up (0, 1) becomes (1,
// 0), straight along the view.
void TurnByCamera(float ix, float iz, const Vec3& view, float& rx, float& rz) {
    float ux = view.x, uz = view.z;
    const float length = std::sqrt(ux * ux + uz * uz);
    if (length > 0.0f) ux /= length, uz /= length;
    else ux = 0.0f, uz = 1.0f;
    // Rounding can push uz just past 1, where acos would give NaN. As acos covers only half a
    // circle, the sign of ux then picks the side.
    const float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, uz)));
    const float heading = ux <= 0.0f ? a : TwoPi - a;
    const float c = TableCos(heading * RadiansToDegrees), s = TableSin(heading * RadiansToDegrees);
    rx = ix * c - iz * s;
    rz = ix * s + iz * c;
}

PlayerController::PlayerController(int stage) {
    if (stage == 1) {
        state = Scripted;
        move = MoveOpening;
    }
}

// The state is read once per frame, so a state entered inside a handler gets its own handler at
// the next Update. Timers age before Stand tests them, and the steady view is refreshed before
// WalkStep steers by it.
void PlayerController::Update(Character& player) {
    for (int& t : tapTimer)
        if (t != TapHeld) t = t > 1 ? t - 1 : 0;
    player.cast->playerWalked = false;
    KeepSteadyView(player);
    CountVariety(player);
    switch (state) {
    case Standing: Stand(player); break;
    case Walking: Walk(player); break;
    case Attacking: Attack(player); break;
    case Grabbing: Grab(player); break;
    case Throwing: Throw(player); break;
    case Dashing: Dash(player); break;
    case Dancing: Dance(player); break;
    case Scripted: Script(player); break;
    default: break;
    }
}

// Four different moves in a row earn the variety bonus; a repeat among them is dropped.
void PlayerController::CountVariety(Character& player) {
    if (recentHits.empty()) return;
    // With moves 1, 2, 3, 4 remembered, the bonus is queued and those four are removed, so they
    // can't pay twice. With 1, 2, 3, 2 the newest entry is popped and 1, 2, 3 wait for a different
    // fourth.
    if (recentHits.size() > 3 && AllDifferent(&recentHits[recentHits.size() - 4])) {
        if (player.cast->hooks.queueBonus) player.cast->hooks.queueBonus(2, 0, 90);
        recentHits.resize(recentHits.size() - 4);
    }
    if (recentHits.size() > 3 && !AllDifferent(&recentHits[recentHits.size() - 4])) recentHits.pop_back();
    if (--recentHitsTimer <= 0) {
        if (!recentHits.empty()) recentHits.erase(recentHits.begin());
        recentHitsTimer = HitMemoryFrames;
    }
}

// A bit set now but clear last frame means a new press. Going from left (1) to left and up (5)
// leaves 4, so the view is taken again; letting go of up leaves nothing new and the old view
// stays. TakeHit clears the stored bits, so keys still down afterwards count as fresh presses.
void PlayerController::KeepSteadyView(Character& player) {
    const PlayerKeys keys(player);
    unsigned held = 0;
    for (unsigned i = 0; i < std::size(kDirections); ++i)
        if (keys.Down(kDirections[i].action)) held |= 1u << i;
    if (held & ~heldDirections) steadyView = CameraView(player);
    heldDirections = held;
}

// The grab check comes second, so if both keys are pressed in one frame the grab or throw has the
// last word on the state.
void PlayerController::ActionKeys(Character& player) {
    const PlayerKeys keys(player);
    if (keys.Pressed(ActionAttack)) StartAttack(player);
    if (keys.GrabPressed()) {
        if (HoldsTwo(player))
            StartThrow(player);
        else
            StartGrab(player);
    }
}

void PlayerController::Stand(Character& player) {
    const PlayerKeys keys(player);
    for (const DirectionKey& key : kDirections) {
        if (!keys.Down(key.action)) continue;
        // A timer above 0 means this key was let go a few frames ago, which makes this press the
        // second tap.
        if (tapTimer[key.tap] > 0) {
            move = key.dashMove;
            StartDash(player);
        } else {
            StartWalking(player);
            tapTimer[key.tap] = TapHeld;
            // Walking turns the player, so the facing from before the first tap is kept here for
            // Dash to restore.
            player.lockedFacing = player.facing;
        }
        break;
    }
    ActionKeys(player);
}

void PlayerController::Walk(Character& player) {
    const PlayerKeys keys(player);
    WalkStep(player);
    for (const DirectionKey& key : kDirections)
        if (!keys.Down(key.action) && tapTimer[key.tap] == TapHeld) tapTimer[key.tap] = TapWindow;
    if (!keys.AnyDirection()) StartStanding(player);
    ActionKeys(player);
}

bool PlayerController::WalkStep(Character& player) {
    const PlayerKeys keys(player);
    float speed = 1.1f;
    if (player.heldLeft) speed = 0.825f;
    if (player.heldRight) speed *= 0.75f;
    float ix = 0.0f, iz = 0.0f;
    if (keys.Down(ActionMoveLeft)) ix = -1.0f;
    if (keys.Down(ActionMoveRight)) ix += 1.0f;
    if (keys.Down(ActionMoveUp)) iz = 1.0f;
    if (keys.Down(ActionMoveDown)) iz -= 1.0f;
    // Opposite keys cancel to 0, and returning here avoids dividing by a zero length below. The
    // state stays Walking meanwhile, because Walk asks whether any direction key is down.
    if (ix == 0.0f && iz == 0.0f) return false;
    CastHooks& hooks = player.cast->hooks;
    MarkHint(player, 0);
    if (hooks.playerMoving) hooks.playerMoving();
    const float length = std::sqrt(ix * ix + iz * iz);
    float rx, rz;
    TurnByCamera(ix / length, iz / length, steadyView, rx, rz);
    MoveCharacter(player, rx * speed, 0.0f, rz * speed);
    player.cast->playerWalked = true;
    player.targetFacing = HeadingOf(rx, rz);
    return true;
}

void PlayerController::StartStanding(Character& player) {
    debugOverlay.AddMessage("Player Idle");
    state = Standing;
    move = MoveNone;
    SetAnimation(player, HeldAnimation(player, 0, 8, 12, 15));
    player.grabTarget = nullptr;
}

void PlayerController::StartWalking(Character& player) {
    debugOverlay.AddMessage("Player Walking");
    state = Walking;
    move = MoveNone;
    SetAnimation(player, HeldAnimation(player, 1, 10, 14, 17));
}

// The input direction of a dash move, as seen through the camera.
static void DashInput(int move, float& ix, float& iz) {
    ix = move == PlayerController::DashLeft ? -1.0f : move == PlayerController::DashRight ? 1.0f : 0.0f;
    iz = move == PlayerController::DashUp ? 1.0f : move == PlayerController::DashDown ? -1.0f : 0.0f;
}

// The caller must set move first, because the direction is worked out from it. That direction is
// fixed here, so a swinging camera doesn't bend a dash under way.
void PlayerController::StartDash(Character& player) {
    MarkHint(player, 3);
    PlaySound(player, 8);
    float ix, iz;
    DashInput(move, ix, iz);
    TurnByCamera(ix, iz, CameraView(player), dashDirection[0], dashDirection[1]);
    if (player.cast->hooks.dashTrail)
        player.cast->hooks.dashTrail(player.position, Vec3(dashDirection[0], 0.0f, dashDirection[1]));
    state = Dashing;
    SetAnimation(player, 20);
    // Dash counts down before testing and still moves on its last call, so 5 gives six moves of 3
    // units with empty hands, unless an attack or grab cuts it short.
    dashFrames = 5;
    for (int& t : tapTimer) t = 0;
}

void PlayerController::Dash(Character& player) {
    const PlayerKeys keys(player);
    if (--dashFrames < 0) {
        player.facing = player.targetFacing = player.lockedFacing;
        StartStanding(player);
    }
    float speed = 3.0f;
    if (player.heldLeft) speed = 2.25f;
    if (player.heldRight) speed *= 0.75f;
    MoveCharacter(player, dashDirection[0] * speed, 0.0f, dashDirection[1] * speed);
    if (player.cast->hooks.playerMoving) player.cast->hooks.playerMoving();
    if (keys.Pressed(ActionAttack)) {
        player.facing = player.targetFacing = player.lockedFacing;
        StartAttack(player);
    }
    if (keys.GrabPressed()) {
        player.facing = player.targetFacing = player.lockedFacing;
        if (HoldsTwo(player))
            StartThrow(player);
        else
            StartGrab(player);
    }
}

void PlayerController::StartGrab(Character& player) {
    debugOverlay.AddMessage("Player Grab");
    Cast& cast = *player.cast;
    float fx, fz;
    FacingVector2D(player, fx, fz);
    Character* target = nullptr;
    float bestScore = 0.0f;
    for (auto& c : cast.characters) {
        if (c->downTimer > 0) continue;
        const Vec3 d = c->position - player.position;
        float nx = d.x, nz = d.z;
        const float h = std::sqrt(nx * nx + nz * nz);
        if (h > 0.0f) nx /= h, nz /= h;
        // Lower is better: the distance, less 3 for lying straight ahead or plus 3 for straight
        // behind. A character 10 away in front scores 7 and beats one 8 away behind, which scores
        // 11.
        const float score = Length(d) - 3.0f * (nx * fx + nz * fz);
        if (!target || score < bestScore) {
            target = c.get();
            bestScore = score;
        }
    }
    if (!target) {
        if (HoldsAny(player)) {
            StartThrow(player);
            return;
        }
        state = Grabbing;
        move = GrabRight;
        SetAnimation(player, RandomInt() % 2 == 1 ? 7 : 11);
        player.grabTarget = nullptr;
        return;
    }
    const int side = RelativeSide(player, target->position);
    // The hand on the target's side is used unless it is full, then the other. The callers send a
    // player with two full hands to StartThrow, so the chosen hand is free.
    const bool right = ((side & OnRight) && !player.heldRight) || (!(side & OnRight) && player.heldLeft);
    const int animation = right ? 11 : 7;
    // When the target is out of the animation's reach, a player already holding someone throws
    // instead; with empty hands the grab is played anyway.
    if (Length(target->position - player.position) > cast.animations.animations[animation].reach &&
        HoldsAny(player)) {
        StartThrow(player);
        return;
    }
    move = right ? GrabRight : GrabLeft;
    FacePoint(player, target->position);
    state = Grabbing;
    SetAnimation(player, animation);
    // This allows nearly 19 units straight ahead but less than 13 straight behind.
    if (bestScore < 16.0f) player.grabTarget = target;
}

void PlayerController::Grab(Character& player) {
    Cast& cast = *player.cast;
    const PlayerKeys keys(player);
    if (player.animationDone) StartStanding(player);
    const int frame = player.model.frame;
    Character* target = player.grabTarget;
    if (frame == 4 && target) {
        // Cleared at once, so the link is tried a single time even if frame 4 lasts several
        // updates.
        player.grabTarget = nullptr;
        Body* hand = SphereSlotBody(cast.world, player.model, move == GrabLeft ? 1 : 2);
        Body* held = BoxSlotBody(cast.world, target->model, 0);
        if (hand && held) {
            MarkHint(player, 2);
            if (HoldsAny(player)) MarkHint(player, 6);
            if (cast.hooks.enemyDefeated) cast.hooks.enemyDefeated(*target);
            GrabLink(cast.world, *hand, *held);
            KnockDown(*target, 100, Vec3(), true);
            player.grabContact = true;
        }
    }
    // Holding attack from the frame of contact on turns the grab into a spin throw. Down is tested
    // rather than Pressed, so a key pressed earlier in the grab counts too.
    if (frame >= 4 && keys.Down(ActionAttack)) {
        WriteLog("Attackey");
        if (HoldsTwo(player)) {
            WriteLog("Double Throw Yo Momma!");
            state = Attacking;
            move = SpinThrowTwo;
            SetAnimation(player, 19);
            PlaySound(player, 5);
        } else if (HoldsAny(player)) {
            WriteLog("Single Throw");
            state = Attacking;
            move = SpinThrowOne;
            SetAnimation(player, 18);
            PlaySound(player, 5);
        }
    }
}

void PlayerController::StartThrow(Character& player) {
    debugOverlay.AddMessage("Player Throw");
    // Nothing in hand: there is nothing to throw, so the player just stands.
    if (!HoldsAny(player)) {
        StartStanding(player);
        return;
    }
    MarkHint(player, 4);
    state = Throwing;
    move = MoveNone;
    SetAnimation(player, HeldAnimation(player, 0, 9, 13, 16));
}

// Lets go of everything held, flinging it forward (and to the sides when two are held).
void PlayerController::ReleaseHeld(Character& player, float upward, float strength) {
    Cast& cast = *player.cast;
    const Vec3 f = FacingVector(player);
    struct Release {
        Character* held;
        Vec3 direction;
    } releases[2] = {};
    if (HoldsTwo(player)) {
        // The sideways directions are the facing turned a quarter each way: facing (0, 0, 1) sends
        // the left one along -x and the right one along +x.
        releases[0] = {player.heldLeft, Vec3(-f.z, upward, f.x)};
        releases[1] = {player.heldRight, Vec3(f.z, upward, -f.x)};
    } else {
        releases[0] = {player.heldLeft ? player.heldLeft : player.heldRight, Vec3(f.x, upward, f.z)};
    }
    for (const Release& r : releases) {
        if (!r.held) continue;
        LetGo(*r.held);
        // Normalising after the upward part is added makes that part set the angle and not the
        // speed: 0.25 gives about 0.24 up and 0.97 along the ground, times strength.
        KnockDown(*r.held, 40, Normalize(r.direction) * strength, false);
        MarkSkeletonThrown(cast.world, r.held->model, &player, 30);
    }
    if (releases[0].held || releases[1].held) {
        player.heldLeft = player.heldRight = nullptr;
        if (cast.hooks.resetSwing) cast.hooks.resetSwing();
    }
}

void PlayerController::Throw(Character& player) {
    const int frame = player.model.frame;
    const float strength = physicsConfig.BASE_THROW + 4000.0f;
    // ReleaseHeld empties both hands, so neither condition holds again if the release frame lasts
    // several updates.
    if ((HoldsTwo(player) && frame == 13) || (HoldsAny(player) && !HoldsTwo(player) && frame == 9))
        ReleaseHeld(player, 0.25f, strength);
    if (player.animationDone) StartStanding(player);
}

void PlayerController::Dance(Character& player) {
    if (player.animationDone) {
        danceStep = danceStep >= 32 ? 1 : danceStep + 1;
        SetAnimation(player, kDanceAnimations[danceStep]);
        // The yaw left by the step just ended is folded into the facing and cleared, so the turn
        // is neither lost nor counted twice.
        player.facing = player.targetFacing = player.facing + player.yawOffset;
        player.yawOffset = 0.0f;
    }
    const float f = static_cast<float>(player.model.frame);
    const int F = player.model.frame;
    switch (danceStep) {
    case 1: case 2: case 3: case 4:
        player.yawOffset = F >= 9 && F <= 25 ? (f - 9.0f) / 15.0f * Pi / 4.0f : 0.0f;
        break;
    case 6:
        player.yawOffset = F >= 0 && F <= 15 ? f / 14.0f * Pi : 0.0f;
        if (F < 7) MoveCharacter(player, 0.0f, 2.0f, 0.0f);
        break;
    case 7: case 20:
        player.facing = player.targetFacing = 0.0f;
        break;
    case 17: case 18: case 19:
        player.facing = player.targetFacing = Pi / 3.0f;
        break;
    case 26:
        // Runs backwards from a full turn, which looks like none, to three quarters at frame 11.
        // With the facing at 0 since step 20, this meets the angle that step 27 pins.
        player.yawOffset = F >= 0 && F <= 12 ? TwoPi - f / 11.0f * Pi / 2.0f : 0.0f;
        break;
    case 27: case 28: case 29:
        player.facing = player.targetFacing = 3.0f * Pi / 2.0f;
        MoveCharacter(player, 0.0f, 0.0f, 0.5f);
        break;
    case 30: case 31: case 32:
        player.facing = player.targetFacing = Pi / 2.0f;
        MoveCharacter(player, 0.0f, 0.0f, -0.5f);
        break;
    default:
        break;
    }
}

void PlayerController::Script(Character& player) {
    player.grabTarget = nullptr;
    // Only the opening ends by itself; another scripted move stays until the state is changed from
    // outside.
    if (player.animationDone && move == MoveOpening) {
        if (player.cast->hooks.hintsOn) player.cast->hooks.hintsOn();
        StartStanding(player);
    }
}
