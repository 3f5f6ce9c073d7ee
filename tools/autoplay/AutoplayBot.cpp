// The autoplay bot's choices: climb out where the goal arrows show, otherwise get
// away from a lit bomb or out of the line of an enemy winding up a blow or a throw, otherwise
// take a held enemy to the pile and throw it in, otherwise go after the nearest enemy and
// punch or grab it. Directions become arrow keys through the camera, as the player sees the arena.
#include "AutoplayBot.h"
#include <algorithm>
#include <cmath>
#include "app/Game.h"
#include "core/Input.h"
#include "characters/Character.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerController.h"
#include "physics/WayOut.h"
#include "platform/HeadlessPlatform.h"

namespace {
constexpr float kGrabRange = 9.5f;     // the player stands 8 apart from a standing enemy
constexpr float kPunchRange = 10.5f;
constexpr float kArenaEdge = 24.0f;    // the player never stands further out
constexpr float kExitLine = 22.5f;     // inside the band where climbing over the wall counts
constexpr int kGiveUpFrames = 240;     // a target not reached by then is left for another
constexpr float kFighterPriority = 10.0f;  // a fighter counts as this much nearer than a fodder
constexpr float kBombReach = 12.0f;    // a blast hurts the player within 10
// How far along an enemy's facing its strike is worth stepping aside from, and the cosine
// of the angle off its facing still counted in its line.
constexpr float kThrowReach = 35.0f, kBlowReach = 12.0f, kLeapReach = 30.0f;
constexpr float kStrikeCone = 0.8f;
constexpr int kAttacking = 2, kThugGrabbing = 3, kThugThrowing = 4, kNinjaPunch = 26;
// Left, right, up, down, as the arrows are numbered here.
constexpr int kArrowActions[4] = {ActionMoveLeft, ActionMoveRight, ActionMoveUp, ActionMoveDown};

float Horizontal(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
Vec3 Ground(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

bool Standing(const Character& c) { return c.active && c.downTimer == 0; }

// How far the enemy's coming blow or throw carries along its facing, or 0 when it is not
// about to strike: a thug winding up a throw, a punch, a ninja's jump kick, a wildman's pounce.
float StrikeReach(const Character& enemy) {
    if (!Standing(enemy) || !enemy.controller) return 0.0f;
    const int state = enemy.controller->state;
    if (enemy.kind == KindThug && (state == kThugThrowing || (state == kThugGrabbing && (enemy.heldLeft || enemy.heldRight))))
        return kThrowReach;
    if (enemy.kind == KindFodder || state != kAttacking) return 0.0f;
    return enemy.kind == KindThug || enemy.controller->move == kNinjaPunch ? kBlowReach : kLeapReach;
}
}  // namespace

AutoplayBot::AutoplayBot(BotStyle chosen) : style(chosen) {
    if (style.site == BotStyle::Corner) {
        pileSpot = Vec3(1.0f - kArenaEdge, 0.0f, 1.0f - kArenaEdge);
        throwWay = Normalize(Vec3(-1.0f, 0.0f, -1.0f));
    } else {
        // The middle of a stretch that carries an arrow: a pile heaped on the line between
        // two stretches can rise above the wall top with the middle half of neither high
        // enough for its arrow, and the bot would walk out by it with no arrow ever shown.
        pileSpot = Vec3(ExitSpot(2, 4).x, 0.0f, 1.0f - kArenaEdge);
        throwWay = Vec3(0.0f, 0.0f, -1.0f);
    }
}

void AutoplayBot::Decide(const Game& game, ScriptedKeyboard& keyboard) {
    ++frame;
    Press(game, Choose(game), keyboard);
}

void AutoplayBot::Walk(const Game& game, const Vec3& move, ScriptedKeyboard& keyboard) {
    ++frame;
    Keys keys;
    keys.move = move;
    Press(game, keys, keyboard);
}

// The goal arrow nearest the player, as the last frame drew them: the middle of its stretch
// where the wall meets the field.
bool AutoplayBot::FindExit(const Game& game, Vec3& spot) const {
    const uint32_t marked = game.renderer.pass.exitsMarked;
    float nearest = 1e9f;
    for (int wall = 0; wall < kWallCount; ++wall)
        for (int stretch = kFirstExitStretch; stretch <= kLastExitStretch; ++stretch) {
            if (!(marked & ExitBit(wall, stretch))) continue;
            const Vec3 at = ExitSpot(wall, stretch);
            const float d = Horizontal(Ground(at - game.cast.player.position));
            if (d < nearest) {
                nearest = d;
                spot = at;
            }
        }
    return nearest < 1e9f;
}

// A lit bomb close by sends the player away from it before anything else.
Vec3 AutoplayBot::AwayFromBombs(const Game& game, const Vec3& at) const {
    Vec3 away;
    for (const SphereBody& sphere : game.world.spherePool) {
        if (sphere.index == -1 || !sphere.isBomb || sphere.fuse <= 0) continue;
        const Vec3 from = Ground(at - sphere.pos);
        const float d = Horizontal(from);
        if (d < kBombReach) away += d > 0.1f ? from / d : Vec3(1.0f, 0.0f, 0.0f);
    }
    return away;
}

// Someone about to strike with the player in its line: step across the line, to the side
// the player already stands on, as a player watching the wind-up would.
Vec3 AutoplayBot::OutOfStrikingLines(const Game& game, const Vec3& at) const {
    Vec3 aside;
    for (const auto& enemy : game.cast.characters) {
        const float reach = StrikeReach(*enemy);
        if (reach == 0.0f) continue;
        const Vec3 facing = FacingVector(*enemy);
        const Vec3 toMe = Ground(at - enemy->position);
        const float d = Horizontal(toMe);
        if (d < 0.1f || d > reach || Dot(facing, toMe) < kStrikeCone * d) continue;
        const Vec3 across(-facing.z, 0.0f, facing.x);
        aside += Dot(across, toMe) >= 0.0f ? across : across * -1.0f;
    }
    return aside;
}

const Character* AutoplayBot::ChooseTarget(const Game& game) const {
    const Vec3& me = game.cast.player.position;
    const Character* nearest = nullptr;
    float nearestDistance = 1e9f, currentDistance = -1.0f;
    for (const auto& enemy : game.cast.characters) {
        if (!Standing(*enemy)) continue;
        const Vec3& at = enemy->position;
        if (std::fabs(at.x) > kArenaEdge + 0.5f || std::fabs(at.z) > kArenaEdge + 0.5f) continue;  // still coming in
        // Those who hit back are dealt with first.
        const float d = Horizontal(at - me) - (enemy->kind == KindFodder ? 0.0f : kFighterPriority);
        if (enemy.get() == target) {
            if (targetFrames > kGiveUpFrames) continue;
            currentDistance = d;
        }
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = enemy.get();
        }
    }
    if (currentDistance >= 0.0f && currentDistance < 1.3f * nearestDistance + 2.0f) return target;
    return nearest;
}

AutoplayBot::Keys AutoplayBot::Choose(const Game& game) {
    const Character& me = game.cast.player;
    if (game.run.mode != StageRun::Playing || !me.controller || me.downTimer != 0) {
        activity = Waiting;
        return Keys();
    }
    Vec3 exit;
    if (FindExit(game, exit)) {
        activity = Climbing;
        Keys keys;
        keys.move = Ground(exit - me.position);
        // On the spot: keep walking outward, over the wall.
        if (Horizontal(keys.move) < 1.0f)
            keys.move = Vec3(std::fabs(exit.x) > kExitLine ? exit.x : 0.0f, 0.0f, std::fabs(exit.z) > kExitLine ? exit.z : 0.0f);
        return keys;
    }
    Vec3 dodge = AwayFromBombs(game, me.position);
    if (dodge.IsZero()) dodge = OutOfStrikingLines(game, me.position);
    if (!dodge.IsZero()) {
        activity = Dodging;
        Keys keys;
        keys.move = dodge;
        return keys;
    }
    if (me.heldLeft || me.heldRight) return Carry(me);
    return Engage(game, me);
}

AutoplayBot::Keys AutoplayBot::Carry(const Character& me) {
    Keys keys;
    const Vec3 way = Ground(pileSpot - me.position);
    if (activity != Throwing && Horizontal(way) > 2.5f) {
        activity = Carrying;
        keys.move = way;
        return keys;
    }
    // At the pile: walk into the wall until facing it, then throw.
    activity = Throwing;
    keys.move = throwWay;
    const float facingDot = std::cos(me.facing) * throwWay.x + std::sin(me.facing) * throwWay.z;
    keys.grab = facingDot > 0.7f && me.controller->state == PlayerController::Walking;
    return keys;
}

AutoplayBot::Keys AutoplayBot::Engage(const Game& game, const Character& me) {
    Keys keys;
    const Character* chosen = ChooseTarget(game);
    if (chosen != target) {
        targetFrames = 0;
        if (chosen) grabTarget = style.play == BotStyle::Carrier || engagements++ % 3 == 0;
    }
    target = chosen;
    ++targetFrames;
    if (!chosen) {
        activity = Waiting;
        return keys;
    }
    const Vec3 toEnemy = Ground(chosen->position - me.position);
    const float distance = Horizontal(toEnemy);
    if (grabTarget) {
        activity = Hunting;
        keys.move = toEnemy;
        keys.grab = distance < kGrabRange;
        return keys;
    }
    activity = Fighting;
    // A wandering fodder is worth the walk round to its far side, so the blow sends it
    // towards the pile; anyone who hits back is met head on.
    // Its far side may lie beyond the wall; then it is hit from wherever the player stands.
    Vec3 from = chosen->position;
    if (chosen->kind == KindFodder) {
        const Vec3 away = Ground(chosen->position - pileSpot);
        if (Horizontal(away) > 1.0f) from = chosen->position + Normalize(away) * 8.0f;
        from.x = std::clamp(from.x, -kArenaEdge + 1.0f, kArenaEdge - 1.0f);
        from.z = std::clamp(from.z, -kArenaEdge + 1.0f, kArenaEdge - 1.0f);
    }
    const Vec3 way = Ground(from - me.position);
    const bool roundTheBack = Horizontal(Ground(from - chosen->position)) > 5.0f;
    const bool placed = !roundTheBack || Horizontal(way) < 3.0f;
    keys.move = placed ? toEnemy : way;
    keys.attack = distance < kPunchRange && placed;
    return keys;
}

void AutoplayBot::Press(const Game& game, const Keys& keys, ScriptedKeyboard& keyboard) {
    // The wanted direction as seen through the camera: up walks along its view, right to its right.
    bool want[4] = {};
    const float length = Horizontal(keys.move);
    if (length > 1e-4f) {
        const Vec3 view = game.renderer.camera.forward;
        float ux = view.x, uz = view.z;
        const float viewLength = std::sqrt(ux * ux + uz * uz);
        if (viewLength > 0.0f) ux /= viewLength, uz /= viewLength;
        else ux = 0.0f, uz = 1.0f;
        const float ahead = (keys.move.x * ux + keys.move.z * uz) / length;
        const float right = (keys.move.x * uz - keys.move.z * ux) / length;
        const float sector = 0.3827f;  // sin 22.5 degrees: eight directions
        want[0] = right < -sector;
        want[1] = right > sector;
        want[2] = ahead > sector;
        want[3] = ahead < -sector;
    }
    // A direction pressed again soon after every arrow was let go would dash: wait instead.
    const bool anyHeld = held[0] || held[1] || held[2] || held[3];
    for (int i = 0; i < 4; ++i) {
        if (want[i] && !held[i] && !anyHeld && frame - releasedAt[i] < 9) want[i] = false;
        if (held[i] && !want[i]) releasedAt[i] = frame;
        held[i] = want[i];
        const int key = game.input.actionKeys[kArrowActions[i]];
        want[i] ? keyboard.Press(key) : keyboard.Release(key);
    }
    // Attack and grab act when newly pressed: let go for a frame between presses.
    attackHeld = keys.attack && !attackHeld;
    grabHeld = keys.grab && !grabHeld;
    const int attackKey = game.input.actionKeys[ActionAttack], grabKey = game.input.actionKeys[ActionGrab1];
    attackHeld ? keyboard.Press(attackKey) : keyboard.Release(attackKey);
    grabHeld ? keyboard.Press(grabKey) : keyboard.Release(grabKey);
}
