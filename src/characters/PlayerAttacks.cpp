// The player's attacks: which blow to throw from where the enemies stand, the dash attacks,
// and what each move does frame by frame until its animation ends.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "core/DebugOverlay.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerController.h"
#include "characters/PlayerKeys.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "physics/CharacterBodies.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

namespace {
// Chooses the player's attack and plays it frame by frame. StartAttack picks the move from the
// dash, the held fighters or the places of the enemies, and starts its animation. Attack then runs
// each frame, with SpinMoves doing the stepping, turning and throwing, until the animation ends
// and the player stands again. The move is what ties them together: it decides the animation, the
// motion, the extra power and whether the turn is kept.
constexpr float CloseDistance = 15.0f;

// How far below the player an enemy of this kind must stand to be kicked low.
float LowKickDrop(int kind) {
    // A ninja needs a drop of more than 3: with the player at height 10, one at 6.5 is kicked low
    // and one at 7.5 is not.
    switch (kind) {
    case KindFodder: return 4.5f;
    case KindThug: return 5.0f;
    case KindNinja: return 3.0f;
    case KindWildman: return 2.0f;
    default: return 100.0f;
    }
}

bool IsOneOf(int move, std::initializer_list<int> moves) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// Moves that spin the body keep the heading they turned to.
bool KeepsTurn(int move) {
    using P = PlayerController;
    // SpinKick is not in the list, as its ramp runs to two whole turns and would leave the heading
    // where it was.
    return IsOneOf(move, {P::BackhandLeft, P::BackhandRight, P::BackKick, P::Dive, P::DonkeyKick,
                          P::RoundhouseLeft, P::RoundhouseRight});
}

// The moves that end a combination hit hardest.
bool IsFinishingMove(int move) {
    using P = PlayerController;
    return IsOneOf(move, {P::SpinKick, P::BackKick, P::Dive, P::DonkeyKick, P::RoundhouseLeft, P::RoundhouseRight});
}

// A yaw that grows linearly from `first` to `last` frame; 0 outside.
float Ramp(int frame, int first, int last, float from, float to) {
    // first must be less than last, or the division below is by zero. From 3 to 10 and 0 to Pi /
    // 2, frame 5 gives 2/7 of the way, about 0.45.
    if (frame < first || frame > last) return 0.0f;
    return from + (to - from) * static_cast<float>(frame - first) / static_cast<float>(last - first);
}

Vec3 ScaledTo(const Vec3& v, float length) { return Normalize(v) * length; }
}  // namespace

// Covers the moves of ChooseGroundAttack; dash attacks and throws set their own animations.
// MoveOpening, chosen when nobody is standing, gets the default.
int AnimationOfMove(int move) {
    switch (move) {
    case PlayerController::PunchLeft: return 2;
    case PlayerController::PunchRight: return 3;
    case PlayerController::BackhandLeft: return 5;
    case PlayerController::BackhandRight: return 6;
    case PlayerController::SpinKick: return 21;
    case PlayerController::BackKick: return 22;
    case PlayerController::LowKick: return 4;
    default: return 28;
    }
}

void PlayerController::StartAttack(Character& player) {
    debugOverlay.AddMessage("Player Attacking");
    MarkHint(player, 1);
    // Comes before the state is changed and before the test for held fighters: DashAttack still
    // needs the dash direction in move, and a dash attack goes ahead even with full hands.
    if (state == Dashing) {
        DashAttack(player);
        return;
    }
    state = Attacking;
    if (HoldsAny(player)) {
        MarkHint(player, 5);
        const bool two = HoldsTwo(player);
        move = two ? SpinThrowTwo : SpinThrowOne;
        SetAnimation(player, two ? 19 : 18);
        PlaySound(player, 5);
        return;
    }
    ChooseGroundAttack(player);
    SetAnimation(player, AnimationOfMove(move));
}

void PlayerController::ChooseGroundAttack(Character& player) {
    Cast& cast = *player.cast;
    float fx, fz;
    FacingVector2D(player, fx, fz);
    Character* nearest = nullptr;
    Character* aimed = nullptr;
    float nearestDistance = 0.0f, bestAim = 0.0f;
    int close = 0;
    for (auto& c : cast.characters) {
        // Fighters on the ground neither count as close nor become targets.
        if (c->downTimer > 0) continue;
        const Vec3 d = c->position - player.position;
        const float distance = Length(d);
        if (distance < CloseDistance) ++close;
        if (!nearest || distance < nearestDistance) {
            nearest = c.get();
            nearestDistance = distance;
        }
        float nx = d.x, nz = d.z;
        const float h = std::sqrt(nx * nx + nz * nz);
        if (h > 0.0f) nx /= h, nz /= h;
        // The lower score wins, and facing an enemy is worth up to 5 units. One 12 away straight
        // ahead scores 7 and beats one 8 away straight behind, which scores 13.
        const float aim = distance - 5.0f * (nx * fx + nz * fz);
        if (!aimed || aim < bestAim) {
            aimed = c.get();
            bestAim = aim;
        }
    }
    // Both pointers are set by the first standing enemy, so past this test aimed is not null
    // either.
    if (!nearest) {
        state = Standing;
        move = MoveOpening;
        return;
    }
    // With three or more within 15 units the spin kick needs no target, so the player does not
    // turn.
    if (close >= 3) {
        move = SpinKick;
        PlaySound(player, 6);
        return;
    }
    // The aimed enemy is taken only when its score beats the plain distance of the nearest. With
    // the nearest 8 behind, one 12 ahead (score 7) is chosen, but one 14 ahead (score 9) is not.
    Character& target = bestAim < nearestDistance ? *aimed : *nearest;
    if (target.position.y < player.position.y - LowKickDrop(target.kind)) {
        FacePoint(player, target.position);
        move = LowKick;
        PlaySound(player, 4);
        return;
    }
    Vec3 v = target.position - player.position;
    v.y = 0.0f;
    const float h = Length(v);
    // The cosine of the angle between the facing and the target on the ground. A target right
    // above or below gives 0 and so falls to the backhands.
    const float q = h > 0.0f ? Dot(v / h, FacingVector(player)) : 0.0f;
    const int side = RelativeSide(player, target.position);
    // Below -0.5 the target is more than 120 degrees off the facing. The next test covers roughly
    // 73 to 107 degrees, the two flanks.
    if (q < -0.5f && h < 10.0f) {
        move = BackKick;
        PlaySound(player, 4);
    } else if (q > -0.3f && q < 0.3f && h < 12.0f) {
        if (side & OnLeft)
            move = BackhandLeft;
        else if (side & OnRight)
            move = BackhandRight;
        else
            move = RandomInt() % 2 == 1 ? BackhandRight : BackhandLeft;
        PlaySound(player, 4);
    } else {
        // Beyond 20 units the punch goes where the player already faces. The hand is chosen from
        // side, which was measured before this turn.
        if (h < 20.0f) FacePoint(player, target.position);
        bool left;
        if (side & OnLeft)
            left = true;
        else if (side & OnRight)
            left = false;
        else
            left = RandomInt() % 2 == 1;
        move = left ? PunchLeft : PunchRight;
        PlaySound(player, left ? 1 : 2);
    }
}

void PlayerController::DashAttack(Character& player) {
    Cast& cast = *player.cast;
    state = Attacking;
    float ix = move == DashLeft ? -1.0f : move == DashRight ? 1.0f : 0.0f;
    float iz = move == DashUp ? 1.0f : move == DashDown ? -1.0f : 0.0f;
    const Vec3 view = cast.hooks.cameraView ? cast.hooks.cameraView() : Vec3(0.0f, 0.0f, 1.0f);
    // The dash is meant as seen on screen, so it is turned by the camera's view; without a camera
    // hook the view is along +z.
    TurnByCamera(ix, iz, view, dashDirection[0], dashDirection[1]);
    const Vec3 dash = Normalize(Vec3(dashDirection[0], 0.0f, dashDirection[1]));
    dashDirection[0] = dash.x;
    dashDirection[1] = dash.z;
    float fx, fz;
    FacingVector2D(player, fx, fz);
    // The angle between facing and dash is split into four quarters: within 45 degrees a dive,
    // past 135 a donkey kick, and a roundhouse on either side. An angle of -Pi / 2 gives
    // RoundhouseRight.
    const float b = SignedAngle(fx, fz, dashDirection[0], dashDirection[1]);
    int animation, sound;
    if (b < -3.0f * Pi / 4.0f || b >= 3.0f * Pi / 4.0f) {
        move = DonkeyKick, animation = 24, sound = 4;
    } else if (b < -Pi / 4.0f) {
        move = RoundhouseRight, animation = 26, sound = 7;
    } else if (b < Pi / 4.0f) {
        move = Dive, animation = 27, sound = 4;
    } else {
        move = RoundhouseLeft, animation = 25, sound = 7;
    }
    SetAnimation(player, animation);
    PlaySound(player, sound);

    // The move and its animation are already set, so with nobody standing the attack simply runs
    // on unaimed.
    Character* target = FindNearest(cast, player, AnyKind);
    if (!target) return;
    const float tx = target->position.x - player.position.x, tz = target->position.z - player.position.z;
    // The target's offset along the facing and along its left, (-fz, fx). Facing +x with the
    // target 5 along +z, ahead is 0 and left is 5.
    const float ahead = tx * fx + tz * fz, left = tx * -fz + tz * fx;
    const Vec3 toTarget = Normalize(Vec3(tx, 0.0f, tz));
    // SpinMoves carries a donkey kick backwards, so the player must turn its back to the target to
    // land on it.
    if (move == DonkeyKick && ahead <= 0.0f) {
        Vec3 away = player.position - target->position;
        FaceDirection(player, away);  // back to the target
    } else if (move == Dive && ahead >= 0.0f) {
        FacePoint(player, target->position);
    } else if ((move == RoundhouseRight && left >= 0.0f) || (move == RoundhouseLeft && left <= 0.0f)) {
        // A roundhouse travels along dashDirection and not the facing, so this steers the move to
        // the target without turning the player.
        dashDirection[0] = toTarget.x;
        dashDirection[1] = toTarget.z;
    }
}

float PlayerController::AttackPower() const {
    // A finishing move strikes two and a half times as hard as a punch.
    return state == Attacking && IsFinishingMove(move) ? 1.5f * physicsConfig.BASE_ATTACK : 0.0f;
}

void PlayerController::Attack(Character& player) {
    if (player.animationDone) {
        // The turn must go into facing before yawOffset is cleared, or the body would snap back.
        // Setting targetFacing as well keeps the player from turning back afterwards.
        if (KeepsTurn(move)) player.facing = player.targetFacing = player.facing + player.yawOffset;
        player.yawOffset = 0.0f;
        ReleaseHeld(player, 0.2f, physicsConfig.BASE_THROW);
        StartStanding(player);
        return;
    }
    const int frame = player.model.frame;
    // Held fighters become projectiles while still in the hand; they are let go when the animation
    // ends. The test is for this one frame, so the 30 frames are not started again.
    if (frame == 14) {
        Cast& cast = *player.cast;
        for (Character* held : {player.heldLeft, player.heldRight})
            if (held) MarkSkeletonThrown(cast.world, held->model, &player, 30);
    }
    SpinMoves(player, frame);
}

void PlayerController::SpinMoves(Character& player, int frame) {
    World& world = player.cast->world;
    const float f = static_cast<float>(frame);
    switch (move) {
    case PunchLeft:
    case PunchRight:
    case LowKick: {
        // FacingVector includes yawOffset, so a step follows the spin as well as the heading.
        const Vec3 step = FacingVector(player) * 0.7f;
        MoveCharacter(player, step.x, step.y, step.z);
        break;
    }
    case BackhandLeft:
        player.yawOffset = Ramp(frame, 3, 10, 0.0f, Pi / 2.0f);
        break;
    case BackhandRight:
        player.yawOffset = Ramp(frame, 3, 10, 0.0f, -Pi / 2.0f);
        break;
    case SpinKick:
        player.yawOffset = Ramp(frame, 3, 26, 0.0f, 4.0f * Pi);
        break;
    case SpinThrowOne:
    case SpinThrowTwo: {
        // The yaw is set before the facing is read, so the throw follows the spin: frame 4 is a
        // quarter turn, frame 16 a full one.
        player.yawOffset = frame >= 0 && frame <= 16 ? f / 16.0f * TwoPi : 0.0f;
        const Vec3 fv = FacingVector(player);
        if (move == SpinThrowOne) {
            Character* held = player.heldLeft ? player.heldLeft : player.heldRight;
            // Launched again on every frame of the move, so the direction keeps swinging round
            // with the player. The 0.2 lifts it slightly, and scaling sets the whole velocity to
            // 2000.
            if (held) LaunchSkeleton(world, ScaledTo(Vec3(fv.x, 0.2f, fv.z), 2000.0f), held->model, &player);
        } else {
            // The two fly to opposite sides, left along (-z, x) of the facing and right along (z,
            // -x). Facing +x, the left one goes towards +z and the right one towards -z.
            if (player.heldLeft)
                LaunchSkeleton(world, ScaledTo(Vec3(-fv.z, 0.2f, fv.x), 2000.0f), player.heldLeft->model, &player);
            if (player.heldRight)
                LaunchSkeleton(world, ScaledTo(Vec3(fv.z, 0.2f, -fv.x), 2000.0f), player.heldRight->model, &player);
        }
        break;
    }
    case BackKick: {
        // Read before yawOffset changes, so the backward step uses the yaw left by the previous
        // frame.
        const Vec3 fv = FacingVector(player);
        MoveCharacter(player, -0.6f * fv.x, 1.0f, -0.6f * fv.z);
        player.yawOffset = frame >= 1 && frame <= 13 ? -(f - 1.0f) / 12.0f * TwoPi : 0.0f;
        break;
    }
    case Dive: {
        const Vec3 step = FacingVector(player) * 2.0f;
        MoveCharacter(player, step.x, step.y, step.z);
        break;
    }
    case DonkeyKick: {
        const Vec3 fv = FacingVector(player);
        MoveCharacter(player, -2.0f * fv.x, 2.0f, -2.0f * fv.z);
        break;
    }
    case RoundhouseLeft:
    case RoundhouseRight:
        // The step uses the stored dash direction because one taken from the facing would curve as
        // the body spins.
        MoveCharacter(player, 1.9f * dashDirection[0], 0.0f, 1.9f * dashDirection[1]);
        if (frame >= 2 && frame <= 10) {
            // Half a turn over frames 2 to 10: at frame 6 the right kick stands at Pi / 2 and the
            // left at 3 Pi / 2. Unlike with Ramp, the yaw stays after the last frame, so Attack
            // can add it to the heading.
            const float turn = (f - 2.0f) / 8.0f * Pi;
            player.yawOffset = move == RoundhouseLeft ? TwoPi - turn : turn;
        }
        break;
    default:
        break;
    }
}
