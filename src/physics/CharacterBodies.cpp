// Character skeletons in the physics world: the fill from the pools or from the pile, the
// whole-skeleton operations the fighters use, and the three spring forces of attached bodies.
#include "physics/CharacterBodies.h"
#include <cmath>
#include <cstdio>
#include <type_traits>
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "characters/Character.h"
#include "characters/Model.h"
#include "common/Random.h"
#include "physics/World.h"

namespace {
const char* PartPrefix(int kind) {
    switch (kind) {
    case KindPlayer: return "PLAYER_%d";
    case KindFodder: return "FODDER_%d";
    case KindThug: return "THUG_%d";
    case KindNinja: return "NINJA_%d";
    case KindWildman: return "WILDMAN_%d";
    default: return nullptr;
    }
}

void ColorPart(Body& body, int kind, int part, const PartColorLookup& colors) {
    const char* prefix = PartPrefix(kind);
    if (!prefix || !colors) return;
    char name[32];
    std::snprintf(name, sizeof name, prefix, part);
    colors(name, body.color);
}

// An animated slot whose joint the model lacks hangs on its links instead.
bool FollowsJoint(const Model& model, const BodySlot& slot) {
    return slot.animated && model.JointAt(slot.joint) != nullptr;
}

void ReportOutOf(const char* what, bool toLog) {
    const std::string text = std::string("OUT OF ") + what + "!  Couldn't fill skeleton.";
    if (toLog) WriteLog(text);
    debugOverlay.AddMessage(text);
}

const BodySlot* SlotOf(const Body& body) {
    if (!body.model || body.slot < 0) return nullptr;
    const auto& slots = body.kind == Body::Box ? body.model->boxes : body.model->spheres;
    return body.slot < static_cast<int>(slots.size()) ? &slots[body.slot] : nullptr;
}

float Draw() { return static_cast<float>(RandomInt()) / 32767.0f; }

// The tumble every freshly spawned box gets: orientation first, then spin.
void Tumble(BoxBody& box) {
    const float ox = Draw() - 0.5f, oy = Draw() - 0.5f, oz = Draw() - 0.5f;
    const float sx = (Draw() - 0.5f) / 3.0f, sy = (Draw() - 0.5f) / 3.0f, sz = (Draw() - 0.5f) / 3.0f;
    box.orientation = Quaternion(1.0f, ox, oy, oz);
    box.spin = Quaternion(1.0f, sx, sy, sz);
    box.spinning = true;
}

void AddGrabSpring(World& world, const Model& model, int boxSlot, Body& target) {
    if (Body* body = BoxSlotBody(world, model, boxSlot)) {
        DynamicLink link;
        link.target = &target;
        body->links.push_back(link);
    }
}

// A held skeleton hangs looser and softer than a standing one.
void SlackenLinks(Model& model) {
    for (auto* slots : {&model.boxes, &model.spheres})
        for (BodySlot& slot : *slots)
            for (Link& link : slot.links) {
                link.rest = 2.0f;
                link.stiffness = 18.0f;
                link.damping = 150.0f;
            }
}

// Pool bodies for each slot of one list, in order; stops at the first failure.
template <typename BodyType>
void AllocateSlots(World& world, Model& model, std::vector<BodySlot>& slots, int firstPart,
                   Character* owner, int kind, const PartColorLookup& colors) {
    for (size_t i = 0; i < slots.size(); ++i) {
        BodyType body;
        body.prevPos = body.pos = model.origin + slots[i].offset;
        body.attached = true;
        body.followsJoint = FollowsJoint(model, slots[i]);
        body.model = &model;
        body.owner = owner;
        body.slot = static_cast<int>(i);
        ColorPart(body, kind, firstPart + static_cast<int>(i), colors);
        body.tint = 1.0f;
        if constexpr (std::is_same_v<BodyType, BoxBody>)
            slots[i].bodyIndex = world.AllocateBox(body);
        else
            slots[i].bodyIndex = world.AllocateSphere(body);
    }
}

// Takes loose in-use records for the slots, scanning the pool from its end; false when
// the pool runs out first.
template <typename PoolType>
bool GatherLoose(PoolType& pool, Model& model, std::vector<BodySlot>& slots, int firstPart,
                 Character* owner, int kind, const PartColorLookup& colors) {
    int next = static_cast<int>(pool.size()) - 1;
    for (size_t i = 0; i < slots.size(); ++i) {
        while (next >= 0 && (pool[next].index == -1 || pool[next].attached)) --next;
        if (next < 0) return false;
        auto& body = pool[next--];
        body.attached = true;
        body.buried = body.knocked = body.asleep = false;
        body.model = &model;
        body.owner = owner;
        body.slot = static_cast<int>(i);
        if constexpr (std::is_same_v<typename PoolType::value_type, BoxBody>) {
            body.orientation = body.spin = Quaternion();
            body.spinning = false;
        }
        body.followsJoint = FollowsJoint(model, slots[i]);
        ColorPart(body, kind, firstPart + static_cast<int>(i), colors);
        body.tint = 0.0f;
        slots[i].bodyIndex = body.index;
    }
    return true;
}
}  // namespace

Body* SlotBody(World& world, const Model& model, const BodySlot& slot) {
    const int index = slot.bodyIndex;
    if (index < 0) return nullptr;
    Body* body = nullptr;
    if (slot.shape == Body::Box && index < static_cast<int>(world.boxPool.size())) body = &world.boxPool[index];
    if (slot.shape == Body::Sphere && index < static_cast<int>(world.spherePool.size()))
        body = &world.spherePool[index];
    if (!body || body->index == -1 || body->model != &model) return nullptr;
    return body;
}

Body* BoxSlotBody(World& world, const Model& model, int slot) {
    if (slot < 0 || slot >= static_cast<int>(model.boxes.size())) return nullptr;
    return SlotBody(world, model, model.boxes[slot]);
}

Body* SphereSlotBody(World& world, const Model& model, int slot) {
    if (slot < 0 || slot >= static_cast<int>(model.spheres.size())) return nullptr;
    return SlotBody(world, model, model.spheres[slot]);
}

void ForEachSkeletonBody(World& world, Model& model, const std::function<void(Body&)>& f) {
    for (auto* slots : {&model.boxes, &model.spheres})
        for (const BodySlot& slot : *slots)
            if (Body* body = SlotBody(world, model, slot)) f(*body);
}

bool SpawnSkeletonBodies(World& world, Model& model, Character* owner, int kind,
                         const PartColorLookup& colors) {
    if (static_cast<int>(world.freeBoxes.size()) < model.boxCount) {
        ReportOutOf("BOXES", true);
        return false;
    }
    if (static_cast<int>(world.freeSpheres.size()) < model.sphereCount) {
        ReportOutOf("SPHERES", true);
        return false;
    }
    AllocateSlots<BoxBody>(world, model, model.boxes, 0, owner, kind, colors);
    AllocateSlots<SphereBody>(world, model, model.spheres, model.boxCount, owner, kind, colors);
    model.frame = -1;
    model.currentKey = -1;
    return true;
}

bool FillSkeletonFromLoose(World& world, Model& model, Character* owner, int kind,
                           const PartColorLookup& colors) {
    if (!GatherLoose(world.boxPool, model, model.boxes, 0, owner, kind, colors)) {
        ReportOutOf("BOXES", false);
        return false;
    }
    if (!GatherLoose(world.spherePool, model, model.spheres, model.boxCount, owner, kind, colors)) {
        ReportOutOf("SPHERES", false);
        return false;
    }
    model.frame = -1;
    model.currentKey = -1;
    return true;
}

void ReleaseSkeleton(World& world, Model& model) {
    ForEachSkeletonBody(world, model, [](Body& body) {
        body.attached = body.attacking = body.followsJoint = body.knocked = false;
        body.links.clear();
        body.slot = -1;
        body.owner = nullptr;
        body.model = nullptr;
        body.thrower = nullptr;
    });
    ClearSkeletonSlots(model);
    model.frame = 0;
    model.currentKey = -1;
}

void ClearSkeletonSlots(Model& model) {
    for (BodySlot& slot : model.boxes) slot.bodyIndex = -1;
    for (BodySlot& slot : model.spheres) slot.bodyIndex = -1;
}

void ClearSkeletonLinks(World& world, Model& model) {
    ForEachSkeletonBody(world, model, [](Body& body) { body.links.clear(); });
}

Vec3 SkeletonCentre(World& world, Model& model) {
    Vec3 sum;
    ForEachSkeletonBody(world, model, [&sum](Body& body) {
        body.knocked = body.asleep = false;
        body.thrower = nullptr;
        sum += body.pos;
    });
    const int parts = model.boxCount + model.sphereCount;
    return parts > 0 ? sum / static_cast<float>(parts) : sum;
}

void KnockSkeleton(World& world, const Vec3& v, Model& model, bool keepSpin) {
    ForEachSkeletonBody(world, model, [&](Body& body) {
        body.knocked = true;
        body.attacking = false;
        body.vel = v;
        if (body.kind == Body::Box && !keepSpin) Tumble(static_cast<BoxBody&>(body));
    });
}

void ResetSkeletonSpin(World& world, Model& model) {
    for (const BodySlot& slot : model.boxes)
        if (Body* body = SlotBody(world, model, slot)) {
            auto& box = static_cast<BoxBody&>(*body);
            box.orientation = box.spin = Quaternion();
            box.spinning = false;
        }
}

void EndSkeletonAttack(World& world, Model& model) {
    ForEachSkeletonBody(world, model, [](Body& body) {
        body.thrower = nullptr;
        body.attacking = false;
    });
}

void LaunchSkeleton(World& world, const Vec3& v, Model& model, Character* thrower) {
    ForEachSkeletonBody(world, model, [&](Body& body) {
        body.vel += v;
        body.thrower = thrower;
        body.attacking = true;
    });
}

void MarkSkeletonThrown(World& world, Model& model, Character* thrower, int n) {
    if (Body* first = BoxSlotBody(world, model, 0))
        if (first->owner) first->owner->thrownTimer = n;
    ForEachSkeletonBody(world, model, [&](Body& body) {
        body.thrower = thrower;
        body.attacking = true;
    });
    if (thrower && thrower->kind == KindPlayer)
        if (Body* head = SphereSlotBody(world, model, 0)) {
            auto& sphere = static_cast<SphereBody&>(*head);
            if (sphere.isBomb) sphere.playerLaunched = true;
        }
}

void ArmSkeletonBomb(World& world, Model& model) {
    if (Body* head = SphereSlotBody(world, model, 0)) static_cast<SphereBody&>(*head).isBomb = true;
}

void GrabLink(World& world, Body& grabbing, Body& grabbed) {
    Character* holder = grabbing.owner;
    Character* held = grabbed.owner;
    if (!holder || !held) return;
    Model& model = held->model;
    if (holder->kind != KindThug) {
        SlackenLinks(model);
        static const std::vector<int> noSlots, player{0}, fodder{5, 6}, thug{8, 9}, slim{3, 4};
        const std::vector<int>* slots = &noSlots;
        switch (held->kind) {
        case KindPlayer: slots = &player; break;
        case KindFodder: slots = &fodder; break;
        case KindThug: slots = &thug; break;
        case KindNinja:
        case KindWildman: slots = &slim; break;
        default: break;
        }
        for (int slot : *slots) AddGrabSpring(world, model, slot, grabbing);
        const bool secondHand = holder->controller && holder->controller->move == 6;
        (secondHand ? holder->heldRight : holder->heldLeft) = held;
        return;
    }
    if (held->kind != KindFodder) return;
    SlackenLinks(model);
    Body* leftHand = SphereSlotBody(world, holder->model, 1);
    Body* rightHand = SphereSlotBody(world, holder->model, 2);
    for (int slot : {5, 6})
        if (leftHand) AddGrabSpring(world, model, slot, *leftHand);
    for (int slot : {9, 10})
        if (rightHand) AddGrabSpring(world, model, slot, *rightHand);
    holder->heldLeft = holder->heldRight = held;
}

Vec3 JointFollowForce(Body& body) {
    const BodySlot* slot = SlotOf(body);
    const Joint* joint = slot ? body.model->JointAt(slot->joint) : nullptr;
    if (!joint) return {};
    body.attacking = joint->strike;
    const Vec3 d = joint->world - body.pos;
    const float e = LengthSquared(d) - 0.00001f;
    return Normalize(d) * (e * 200.0f) - body.disp * 1000.0f;
}

Vec3 SlotLinkForce(World& world, const Body& body, Vec3& linkDirections) {
    const BodySlot* slot = SlotOf(body);
    if (!slot) return {};
    Vec3 force;
    for (const Link& link : slot->links) {
        const BodySlot* otherSlot = body.model->LinkTarget(link);
        const Body* other = otherSlot ? SlotBody(world, *body.model, *otherSlot) : nullptr;
        if (!other) continue;
        // Both ends pull from where they stood at the start of the frame: a neighbour that has
        // already moved this frame would make the pair's pulls unequal, and a fast skeleton
        // would push itself along.
        const Vec3 d = other->prevPos - body.pos;
        const Vec3 n = Normalize(d);
        force += n * ((LengthSquared(d) - link.rest) * link.stiffness) - body.disp * link.damping;
        linkDirections += n;
    }
    return force;
}

Vec3 DynamicLinkForce(Body& body) {
    Vec3 force;
    for (const DynamicLink& link : body.links) {
        if (!link.target) continue;
        Vec3 d = link.target->pos - body.pos;
        const Vec3 n = Normalize(d);
        float a = LengthSquared(d) - link.rest;
        if (a > 2.0f * link.rest) {
            body.pos = link.target->pos - n * std::sqrt(3.0f * link.rest);
            a = 2.0f * link.rest;
        }
        force += n * (a * link.stiffness) - body.disp * link.damping;
    }
    return force;
}
