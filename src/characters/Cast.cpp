// Spawning, the per-frame character update in its fixed order, and removal from the cast.
#include "characters/Cast.h"
#include <cmath>
#include <cstdio>
#include <string>
#include "core/Log.h"
#include "characters/EnemyControllers.h"
#include "characters/PlayerController.h"
#include "common/Angles.h"
#include "physics/CharacterBodies.h"
#include "physics/World.h"

namespace {
// Brings characters into the world, runs each one's frame and takes them out again. SpawnCharacter
// gives a record its model, bodies, first animation and controller; AddCharacter and
// SpawnCharacterAt do so for a new entry in the list. UpdateCast calls UpdateCharacter for the
// list and then for the player, who is kept outside it, and a result of true has an enemy erased.
// Other records and the body pools hold plain pointers to characters, so Forget must run before an
// erase.
constexpr int SpawnDelayFrames = 15;
// A holder refills the held character's timer to this each frame, so the count only runs out after
// it is let go.
constexpr int HeldDownFrames = 100;
constexpr float Gravity = 0.3f;
constexpr float TurnStep = 0.45f;
constexpr float GetUpLimit = 18.0f;


// The numbers are places in the animation file list: the player opens stage 1 with 28,
// playerstretch, and other stages with 0, playeridle.
int FirstAnimation(int kind, int stage) {
    switch (kind) {
    case KindPlayer: return stage == 1 ? 28 : 0;
    case KindFodder: return 48;
    case KindThug: return 51;
    case KindNinja: return 55;
    default: return 60;
    }
}

std::unique_ptr<CharacterController> CreateController(int kind, int stage) {
    switch (kind) {
    case KindPlayer: return std::make_unique<PlayerController>(stage);
    case KindFodder: return std::make_unique<FodderController>();
    case KindThug: return std::make_unique<ThugController>();
    case KindNinja: return std::make_unique<NinjaController>();
    default: return std::make_unique<WildmanController>();
    }
}

float WrapHeading(float heading) {
    // Infinity would never leave the loops below, and NaN would pass straight through them.
    if (!std::isfinite(heading)) return 0.0f;
    while (heading >= TwoPi) heading -= TwoPi;
    while (heading < 0.0f) heading += TwoPi;
    return heading;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void SetCollidable(Character& character) {
    ForEachSkeletonBody(character.cast->world, character.model, [](Body& body) { body.collidable = true; });
}

// Nobody may keep a reference to a character that is about to be destroyed.
void Forget(Cast& cast, const Character& gone) {
    auto forget = [&gone](Character& c) {
        if (c.grabTarget == &gone) c.grabTarget = nullptr;
        if (c.heldLeft == &gone) c.heldLeft = nullptr;
        if (c.heldRight == &gone) c.heldRight = nullptr;
    };
    forget(cast.player);
    for (auto& other : cast.characters) forget(*other);
    for (BoxBody& box : cast.world.boxPool)
        if (box.thrower == &gone) box.thrower = nullptr;
    for (SphereBody& sphere : cast.world.spherePool)
        if (sphere.thrower == &gone) sphere.thrower = nullptr;
}

// A beaten enemy's time is up, or it left the world: its bodies join the pile.
bool Finish(Character& character) {
    ReleaseModel(character.cast->world, character.model);
    character.active = false;
    return true;
}

// Turns the shorter way, as the sign of the sine tells. From 0.2 to 6.0 the sine of 5.8 is
// negative, so the facing goes to -0.25; next frame it wraps to 6.03, steps to 5.58 and, now
// within 0.45 of the target, snaps to 6.0.
void TurnTowardTarget(Character& c) {
    c.facing = WrapHeading(c.facing);
    c.targetFacing = WrapHeading(c.targetFacing);
    if (c.facing == c.targetFacing) return;
    // The difference is not wrapped, so close to the seam the snap comes a frame later.
    c.facing += std::sin(c.targetFacing - c.facing) > 0.0f ? TurnStep : -TurnStep;
    if (std::fabs(c.targetFacing - c.facing) <= TurnStep) c.facing = c.targetFacing;
}

void UpdateOrientation(Character& c) {
    const bool dashing = c.kind == KindPlayer && c.controller &&
                         c.controller->state == PlayerController::Dashing;
    float heading = (dashing ? c.lockedFacing : c.facing) + c.yawOffset;
    if (!std::isfinite(heading)) heading = 0.0f;
    while (heading > TwoPi) heading -= TwoPi;
    // A rotation quaternion takes half the angle, and the tables take degrees: a heading of pi
    // gives 90 and the quaternion (0, 0, 1, 0), a half turn about y.
    const float half = heading * 0.5f * RadiansToDegrees;
    c.orientation = NormalizeQuaternion(Quaternion(TableCos(half), 0.0f, TableSin(half), 0.0f));
    c.orientationMatrix = FacingMatrix(c.orientation);
}

// Part colours are named after the kind and the part number, as "THUG_3".
PartColorLookup PartColors(const std::function<void(const std::string&, float (&)[4])>& byName, int kind) {
    const char* prefix = nullptr;
    switch (kind) {
    case KindPlayer: prefix = "PLAYER_%d"; break;
    case KindFodder: prefix = "FODDER_%d"; break;
    case KindThug: prefix = "THUG_%d"; break;
    case KindNinja: prefix = "NINJA_%d"; break;
    case KindWildman: prefix = "WILDMAN_%d"; break;
    default: break;
    }
    if (!prefix || !byName) return {};
    // byName is held by reference, so the lookup must not outlive the hook passed in.
    return [&byName, prefix](int part, float (&rgba)[4]) {
        char name[32];
        std::snprintf(name, sizeof name, prefix, part);
        byName(name, rgba);
    };
}

void GetUp(Character& player) {
    World& world = player.cast->world;
    Vec3 centre = SkeletonCentre(world, player.model);
    // A centre at x = 25 is brought back to 18, and the ground is then read at the limited place,
    // so the height matches where the player stands up.
    centre.x = std::fmax(-GetUpLimit, std::fmin(GetUpLimit, centre.x));
    centre.z = std::fmax(-GetUpLimit, std::fmin(GetUpLimit, centre.z));
    player.hitTaken = false;
    ResetSkeletonSpin(world, player.model);
    player.position = Vec3(centre.x, world.GroundHeightAt(centre.x, centre.z), centre.z);
}
}  // namespace

int ModelIndexOfKind(int kind) {
    switch (kind) {
    case KindPlayer: return PlayerModel;
    case KindFodder: return FodderModel;
    case KindThug: return ThugModel;
    case KindNinja: return NinjaModel;
    case KindWildman: return WildmanModel;
    default: return -1;
    }
}

Cast::Cast(World& w, const ModelTable& m, const AnimationTable& a) : world(w), models(m), animations(a) {
    player.cast = this;
}

std::list<std::unique_ptr<Character>>::iterator Cast::Find(const Character* character) {
    for (auto it = characters.begin(); it != characters.end(); ++it)
        if (it->get() == character) return it;
    return characters.end();
}

void SpawnCharacter(Character& k, int code) {
    Cast& cast = *k.cast;
    k.kind = code == KindBodder ? KindFodder : code;
    const int modelIndex = ModelIndexOfKind(k.kind);
    if (modelIndex < 0) return;
    // A record spawned again (the player at each stage) lets go of its old bodies first.
    if (k.active) ReleaseModel(cast.world, k.model);
    k.model = cast.models.models[modelIndex];
    ClearSkeletonSlots(k.model);
    // Bodies start around the character, wherever it stands, not around the file's origin.
    k.model.origin = k.position;
    const PartColorLookup colors = PartColors(cast.hooks.partColor, k.kind);
    bool filled;
    if (k.kind == KindPlayer) {
        filled = FillSkeletonFromLoose(cast.world, k.model, &k, colors);
        // The player is first put together from loose bodies. When they do not fill the skeleton,
        // those taken are let go and a new set is spawned.
        if (!filled) {
            ReleaseModel(cast.world, k.model);
            filled = SpawnSkeletonBodies(cast.world, k.model, &k, colors);
        }
    } else {
        filled = SpawnSkeletonBodies(cast.world, k.model, &k, colors);
    }
    k.active = filled;
    if (code == KindBodder) ArmSkeletonBomb(cast.world, k.model);
    SetAnimation(k, FirstAnimation(k.kind, cast.stage));
    if (k.kind == KindPlayer) k.downTimer = 0;
    // A new controller learns the stage from its constructor; one kept from an earlier spawn is
    // set to its scripted opening instead.
    if (!k.controller) {
        k.controller = CreateController(k.kind, cast.stage);
    } else {
        k.controller->state = PlayerController::Scripted;
        k.controller->move = PlayerController::MoveOpening;
    }
}

Character* AddCharacter(Cast& cast, const Character& templateCharacter, int code) {
    cast.characters.push_back(std::make_unique<Character>(templateCharacter));
    Character& k = *cast.characters.back();
    k.cast = &cast;
    SpawnCharacter(k, code);
    return &k;
}

Character* SpawnCharacterAt(Cast& cast, const Character& templateCharacter, int code, const Vec3& entry,
                            const Vec3& lookOffset) {
    Character* k = AddCharacter(cast, templateCharacter, code);
    k->spawnDelay = SpawnDelayFrames;
    FacePoint(*k, k->position + lookOffset);
    for (const char* what : {"BOXES", "SPHERES"}) {
        auto& slots = what[0] == 'B' ? k->model.boxes : k->model.spheres;
        for (const BodySlot& slot : slots) {
            Body* body = SlotBody(cast.world, k->model, slot);
            if (!body) {
                WriteLog(std::string("INVALID INDEX ON SPAWN CHARACTER ") + what + " " + std::to_string(slot.bodyIndex));
                continue;
            }
            // The bodies start at the entry while the character's own position stays where it was.
            // Both positions are set alike, so the jump leaves no difference between them.
            body->pos = body->prevPos = entry;
            body->collidable = false;
        }
    }
    return k;
}

void RemoveCharacter(Cast& cast, Character& character) {
    auto it = cast.Find(&character);
    if (it == cast.characters.end()) return;
    Finish(character);
    Forget(cast, character);
    cast.characters.erase(it);
}

void UpdateCast(Cast& cast) {
    // Counted before anyone is updated: a character that goes down during this pass still counts
    // as standing until the next.
    cast.standingCount = 0;
    for (auto& c : cast.characters)
        if (c->downTimer == 0) ++cast.standingCount;
    for (auto it = cast.characters.begin(); it != cast.characters.end();) {
        if (UpdateCharacter(**it)) {
            Forget(cast, **it);
            it = cast.characters.erase(it);
        } else {
            ++it;
        }
    }
    UpdateCharacter(cast.player);
}

// A fighter's body goes where its own steps, dashes and leaps take it, and its springs
// only shape the pose: carried like this, the body never trails behind the fighter, and
// the springs' damping does not fight the fighter's own speed.
static void CarrySkeleton(Character& k, const Vec3& moved) {
    ForEachSkeletonBody(k.cast->world, k.model, [&moved](Body& body) {
        // A knocked body is not carried along. For the others both positions move by the same
        // amount, so being carried adds no difference between them.
        body.carried = body.knocked ? Vec3() : moved;
        body.pos += body.carried;
        body.prevPos += body.carried;
    });
}

bool UpdateCharacter(Character& k) {
    // An enemy whose bodies could not all be spawned is inactive, and this has it erased at its
    // first update.
    if (!k.active) return true;
    if (k.spawnDelay >= 1 && --k.spawnDelay == 0) SetCollidable(k);
    // Comes before the down test, which returns early; the attack of a character that is down
    // would otherwise not end on time.
    if (k.thrownTimer >= 1 && --k.thrownTimer <= 0) {
        k.thrownTimer = 0;
        EndSkeletonAttack(k.cast->world, k.model);
    }
    if (k.downTimer != 0) {
        if (--k.downTimer != 0) return false;
        if (k.IsPlayer()) {
            GetUp(k);
            return true;
        }
        return Finish(k);
    }
    // Taken before the controller runs, so that CarrySkeleton also gets any change the controller
    // itself makes to the position.
    const Vec3 before = k.position;
    if (k.controller) k.controller->Update(k);
    if (k.heldLeft) k.heldLeft->downTimer = HeldDownFrames;
    if (k.heldRight) k.heldRight->downTimer = HeldDownFrames;
    k.velocity.y -= Gravity;
    k.position += k.velocity;
    if (!IsFinite(k.position) || !IsFinite(k.velocity)) {
        // A position that is no longer a number costs an enemy its place in the cast, but the
        // player has to stay and starts again from the world's origin.
        if (!k.IsPlayer()) return Finish(k);
        k.position = k.velocity = Vec3();
    }
    k.model.origin = k.position;
    TurnTowardTarget(k);
    UpdateOrientation(k);
    if (k.animation) k.animationDone = StepAnimation(k.model, k.orientationMatrix, *k.animation);
    const float ground = k.cast->world.GroundHeightAt(k.position.x, k.position.z);
    // Standing on ground at 0, a character falls to -0.3 and is put back to 0 with its fall speed
    // cleared, so CarrySkeleton gets no upward or downward move.
    if (ground > k.position.y) {
        k.position.y = ground;
        k.velocity.y = 0.0f;
    }
    CarrySkeleton(k, k.position - before);
    return false;
}

// Runs only the controller and the animation, with no gravity, movement or turning of its own; the
// orientation is the one already there. Clearing downTimer after the controller keeps whatever it
// did from leaving the character down.
void StepCharacter(Character& k) {
    if (k.controller) k.controller->Update(k);
    k.downTimer = 0;
    if (k.animation) k.animationDone = StepAnimation(k.model, k.orientationMatrix, *k.animation);
}
