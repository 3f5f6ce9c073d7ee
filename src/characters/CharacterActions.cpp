// The actions shared by the player and the enemies.
#include "characters/CharacterActions.h"
#include <algorithm>
#include <cmath>
#include "characters/Cast.h"
#include "common/Angles.h"
#include "common/Random.h"
#include "physics/CharacterBodies.h"
#include "physics/WayOut.h"
#include "physics/World.h"

namespace {
// Moves characters about the field while keeping standing ones apart, and carries out grabs,
// throws, falls and hits for player and enemies alike. A grab slackens the victim's own links and
// ties it by springs to the holder, whose two hand pointers then record the hold; letting go
// restores the links from the model table, and the victim is knocked down. A down timer of zero
// means standing, and it decides who blocks movement, whose fall is counted, whose bomb is lit and
// who can be found as a target. Every character passed in needs its cast set, because the world
// and hooks are reached through it.
constexpr float Spacing = 8.0f;
constexpr int BombFuseWhenKnocked = 52;

float ClampToField(float v) { return std::clamp(v, -kFieldEdge, kFieldEdge); }

// Pushes `mover` out to exactly 8 units from `other` when it came closer; `other` keeps its
// place but is held inside the field.
void KeepApart(Character& mover, Character& other) {
    const float dx = other.position.x - mover.position.x;
    const float dz = other.position.z - mover.position.z;
    const float distanceSquared = dx * dx + dz * dz;
    if (distanceSquared >= Spacing * Spacing) return;
    float nx = 0.0f, nz = 0.0f;
    if (distanceSquared > 0.0f) {
        const float d = std::sqrt(distanceSquared);
        nx = dx / d;
        nz = dz / d;
    } else {
        // Two characters on one spot: part them along the mover's heading.
        FacingVector2D(mover, nx, nz);
    }
    // The normal points from mover to other, so the mover backs off along it. With the mover at x
    // 4 and the other at x 10 on the same z, the normal is (1, 0) and the mover lands at x 2.
    mover.position.x = other.position.x - Spacing * nx;
    mover.position.z = other.position.z - Spacing * nz;
    // Adding the same 8 units back gives the other's old place, so apart from rounding only the
    // clamp can shift it.
    other.position.x = ClampToField(mover.position.x + Spacing * nx);
    other.position.z = ClampToField(mover.position.z + Spacing * nz);
}

bool IsAttacking(const Character& character) {
    return character.controller && character.controller->IsAttacking();
}

// Must run before the down timer is set: a character already down is skipped, so a second knock
// does not restart its fuse.
void LightBomb(Character& character) {
    Cast& cast = *character.cast;
    Body* head = SphereSlotBody(cast.world, character.model, 0);
    if (!head) return;
    auto& bomb = static_cast<SphereBody&>(*head);
    if (!bomb.isBomb || character.downTimer != 0) return;
    if (!cast.hooks.inPlay || !cast.hooks.inPlay()) return;
    bomb.fuse = BombFuseWhenKnocked;
    const WorldHooks& effects = cast.world.hooks;
    // The old spark is finished before its pointer is overwritten, as nothing here could reach it
    // afterwards.
    if (bomb.fuseEffect && effects.finishFuseSpark) effects.finishFuseSpark(bomb.fuseEffect);
    bomb.fuseEffect = nullptr;
    // The spark sits 4 units above the bomb and 0.6 back against the view, towards the camera. A
    // bomb at (0, 10, 0) seen along +z gets its spark at (0, 14, -0.6).
    const Vec3 view = cast.hooks.cameraView ? cast.hooks.cameraView() : Vec3(0.0f, 0.0f, 1.0f);
    if (effects.createFuseSpark)
        bomb.fuseEffect = effects.createFuseSpark(bomb.pos + Vec3(0.0f, 4.0f, 0.0f) - view * 0.6f);
}
}  // namespace

void MoveCharacter(Character& character, float dx, float dy, float dz) {
    Cast& cast = *character.cast;
    character.position += Vec3(dx, dy, dz);
    character.hasMoved = true;
    Character& player = cast.player;
    // Fallen characters do not block the way, so only those standing push the mover aside.
    if (&character != &player && player.downTimer == 0) KeepApart(character, player);
    for (auto& other : cast.characters)
        if (other.get() != &character && other->downTimer <= 0) KeepApart(character, *other);

    // Tested before the clamp below, so that OutOfTheBox sees where the player really got to and
    // not a position pulled back to the field's edge.
    if (&character == &player && !IsAttacking(character)) {
        if (OutOfTheBox(cast.world, character.position) && cast.hooks.stageWon) cast.hooks.stageWon();
    }
    character.position.x = ClampToField(character.position.x);
    character.position.z = ClampToField(character.position.z);
}

// Uses the bare heading; FacingVector also adds the yaw offset, so the two differ while that
// offset is not zero.
void FacingVector2D(const Character& character, float& x, float& z) {
    const float degrees = character.facing * RadiansToDegrees;
    x = TableCos(degrees);
    z = TableSin(degrees);
}

Vec3 FacingVector(const Character& character) {
    const float degrees = (character.facing + character.yawOffset) * RadiansToDegrees;
    return Vec3(TableCos(degrees), 0.0f, TableSin(degrees));
}

// Sets at most one bit for front or back and one for left or right. Facing along +x from the
// origin, the point (3, 0, 4) gives ahead 0.6 and left 0.8, hence InFront and OnLeft. A point
// exactly on an axis lacks the other axis's bit, and the character's own position gives 0.
int RelativeSide(const Character& character, const Vec3& point) {
    const Vec3 forward = FacingVector(character);
    float fx = forward.x, fz = forward.z;
    const float fl = std::sqrt(fx * fx + fz * fz);
    if (fl > 0.0f) fx /= fl, fz /= fl;
    float dx = point.x - character.position.x, dz = point.z - character.position.z;
    const float dl = std::sqrt(dx * dx + dz * dz);
    if (dl > 0.0f) dx /= dl, dz /= dl;
    const float ahead = dx * fx + dz * fz;
    // (-fz, fx) is the forward vector turned a quarter turn to the character's left, matching the
    // left side of FacingMatrix.
    const float left = dx * -fz + dz * fx;
    int bits = 0;
    if (ahead > 0.0f) bits |= InFront;
    if (ahead < 0.0f) bits |= Behind;
    if (left > 0.0f) bits |= OnLeft;
    if (left < 0.0f) bits |= OnRight;
    return bits;
}

// Undoes the slackening done by GrabLink. The holder's hand pointers are left alone, so the caller
// has to clear them, as DropHeld does.
void LetGo(Character& held) {
    Cast& cast = *held.cast;
    ClearSkeletonLinks(cast.world, held.model);
    const int kind = ModelIndexOfKind(held.kind);
    if (kind < 0) return;
    const Model& own = cast.models.models[kind];
    // Only the three spring settings are copied, and only for slots and links that both models
    // have.
    auto restore = [](std::vector<BodySlot>& slots, const std::vector<BodySlot>& from) {
        for (size_t i = 0; i < slots.size() && i < from.size(); ++i)
            for (size_t j = 0; j < slots[i].links.size() && j < from[i].links.size(); ++j) {
                slots[i].links[j].rest = from[i].links[j].rest;
                slots[i].links[j].stiffness = from[i].links[j].stiffness;
                slots[i].links[j].damping = from[i].links[j].damping;
            }
    };
    restore(held.model.boxes, own.boxes);
    restore(held.model.spheres, own.spheres);
}

void GrabLink(World& world, Body& grabbing, Body& grabbed) {
    Character* holder = grabbing.owner;
    Character* held = grabbed.owner;
    if (!holder || !held) return;
    Model& model = held->model;
    // Anyone but a thug holds with the one grabbing body, so each hand can have its own victim.
    if (holder->kind != KindThug) {
        SlackenLinks(model);
        static const std::vector<int> noSlots, player{0}, fodder{5, 6}, thug{8, 9}, slim{3, 4};
        const std::vector<int>* slots = &noSlots;
        // These slot numbers belong to the held character's model, so they must change along with
        // its skeleton.
        switch (held->kind) {
        case KindPlayer: slots = &player; break;
        case KindFodder: slots = &fodder; break;
        case KindThug: slots = &thug; break;
        case KindNinja:
        case KindWildman: slots = &slim; break;
        default: break;
        }
        for (int slot : *slots) AddGrabSpring(world, model, slot, grabbing);
        // Move 6 fills the right hand; any other move, or a holder without a controller, fills the
        // left.
        const bool secondHand = holder->controller && holder->controller->move == 6;
        (secondHand ? holder->heldRight : holder->heldLeft) = held;
        return;
    }
    // A thug can hold only fodder. Leaving before SlackenLinks keeps the links of any other kind
    // untouched.
    if (held->kind != KindFodder) return;
    SlackenLinks(model);
    Body* leftHand = SphereSlotBody(world, holder->model, 1);
    Body* rightHand = SphereSlotBody(world, holder->model, 2);
    for (int slot : {5, 6})
        if (leftHand) AddGrabSpring(world, model, slot, *leftHand);
    for (int slot : {9, 10})
        if (rightHand) AddGrabSpring(world, model, slot, *rightHand);
    // Both hands name the same victim; DropHeld relies on this to release it only once.
    holder->heldLeft = holder->heldRight = held;
}

void MarkSkeletonThrown(World& world, Model& model, Character* thrower, int n) {
    // The model does not know its character, so the timer is reached through the owner of the
    // first box.
    if (Body* first = BoxSlotBody(world, model, 0))
        if (first->owner) first->owner->thrownTimer = n;
    ForEachSkeletonBody(world, model, [&](Body& body) {
        body.thrower = thrower;
        body.attacking = true;
    });
    // Only a bomb head thrown by the player is marked as launched by the player; the thrower may
    // be null.
    if (thrower && thrower->kind == KindPlayer)
        if (Body* head = SphereSlotBody(world, model, 0)) {
            auto& sphere = static_cast<SphereBody&>(*head);
            if (sphere.isBomb) sphere.playerLaunched = true;
        }
}

void DropHeld(Character& holder) {
    for (Character* held : {holder.heldLeft, holder.heldRight}) {
        if (!held) continue;
        // The links are restored before the knock, so the skeleton falls with its own springs and
        // not the slackened ones.
        LetGo(*held);
        KnockDown(*held, 4, Vec3(), false);
        if (holder.heldLeft == holder.heldRight) break;  // a thug holds one fodder in both hands
    }
    holder.heldLeft = holder.heldRight = nullptr;
}

// The order matters: the knock-down hook and LightBomb both look for a zero timer, so they run
// before it is set. Knocking an enemy that is already down is not counted again, but its timer is
// replaced, even by a shorter one: 30 followed by 4 leaves 4.
void KnockDown(Character& character, int frames, const Vec3& v, bool keepSpin) {
    Cast& cast = *character.cast;
    if (character.kind == KindThug && character.heldLeft && character.heldRight) DropHeld(character);
    if (&character != &cast.player && character.downTimer == 0 && cast.hooks.enemyKnockedDown)
        cast.hooks.enemyKnockedDown();
    LightBomb(character);
    character.downTimer = frames;
    KnockSkeleton(cast.world, v, character.model, keepSpin);
}

// Outside the game itself, or with no inGame hook, the hit changes nothing and false is returned.
// True means that health has run out.
bool HurtPlayer(Character& player) {
    Cast& cast = *player.cast;
    if (!cast.hooks.inGame || !cast.hooks.inGame()) return false;
    DropHeld(player);
    const bool healthGone = cast.hooks.damagePlayer ? cast.hooks.damagePlayer() : false;
    player.yawOffset = 0.0f;
    player.grabTarget = nullptr;
    if (player.controller) player.controller->TakeHit(player);
    return healthGone;
}

// Searches only the list, so the player is never returned. The mask combines kind codes: fodder
// and thug together are 2 + 4 = 6. On equal distances the earlier entry wins, and null means that
// nobody standing fits.
Character* FindNearest(Cast& cast, const Character& from, int kindMask) {
    Character* nearest = nullptr;
    float best = 0.0f;
    for (auto& other : cast.characters) {
        if (other.get() == &from || other->downTimer != 0 || !(other->kind & kindMask)) continue;
        const float d = Length(other->position - from.position);
        if (!nearest || d < best) {
            nearest = other.get();
            best = d;
        }
    }
    return nearest;
}

void PlaySound(Character& character, int sound) {
    if (character.cast->hooks.playSound) character.cast->hooks.playSound(sound);
}

void ScatterCharacter(Character& character) {
    ForEachSkeletonBody(character.cast->world, character.model, [](Body& body) {
        const Vec3 r = RandomDirection();
        body.asleep = false;
        // The absolute value sends every part upwards, whatever the draw: an r.y of -0.5 adds 2000
        // to the vertical speed. The kick is added to the speed a part already has.
        body.vel += Vec3(r.x * 2000.0f, std::fabs(r.y) * 4000.0f, r.z * 2000.0f);
    });
}

// The offset is subtracted: an offset of 10 in x takes a character from x 30 to x 20. Position,
// model origin and bodies have to shift together, or the skeleton would be parted from its
// character.
void TranslateCharacter(Character& character, const Vec3& offset) {
    character.position -= offset;
    character.model.origin -= offset;
    // The safe position moves along, or the jump would read as a frame's motion.
    ForEachSkeletonBody(character.cast->world, character.model, [&offset](Body& body) {
        body.pos -= offset;
        body.prevPos -= offset;
    });
}
