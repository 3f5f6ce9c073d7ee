// Character skeletons in the physics world: the fill from the pools or from the pile, the
// whole-skeleton operations the fighters use, and the three spring forces of attached bodies.
#include "physics/CharacterBodies.h"
#include <cmath>
#include <string>
#include <type_traits>
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "common/Random.h"
#include "physics/Skeleton.h"
#include "physics/World.h"

namespace {
void ColorPart(Body& body, int part, const PartColorLookup& colors) {
    if (colors) colors(part, body.color);
}

// An animated slot whose joint the skeleton lacks hangs on its links instead.
bool FollowsJoint(const Skeleton& skeleton, const BodySlot& slot) {
    return slot.animated && skeleton.JointAt(slot.joint) != nullptr;
}

// With toLog false the text goes to the overlay alone, which is how FillSkeletonFromLoose calls
// it.
void ReportOutOf(const char* what, bool toLog) {
    const std::string text = std::string("OUT OF ") + what + "!  Couldn't fill skeleton.";
    if (toLog) WriteLog(text);
    debugOverlay.AddMessage(text);
}

// The way back from a body to its slot, the reverse of SlotBody. body.slot indexes boxes or
// spheres depending on the body's kind, and a loose body (no skeleton, slot -1) gives null.
const BodySlot* SlotOf(const Body& body) {
    if (!body.skeleton || body.slot < 0) return nullptr;
    const auto& slots = body.kind == Body::Box ? body.skeleton->boxes : body.skeleton->spheres;
    return body.slot < static_cast<int>(slots.size()) ? &slots[body.slot] : nullptr;
}

// A RandomInt result from 0 to 32767 maps to 0 to 1, both ends included.
float Draw() { return static_cast<float>(RandomInt()) / 32767.0f; }

// The tumble every freshly spawned box gets: orientation first, then spin.
void Tumble(BoxBody& box) {
    // The draws are named one by one because the order in which constructor arguments are
    // evaluated is unspecified; this way the same random sequence gives the same tumble. For draws
    // in 0 to 1, the orientation parts lie within 0.5 of zero and the spin parts within 1/6.
    const float ox = Draw() - 0.5f, oy = Draw() - 0.5f, oz = Draw() - 0.5f;
    const float sx = (Draw() - 0.5f) / 3.0f, sy = (Draw() - 0.5f) / 3.0f, sz = (Draw() - 0.5f) / 3.0f;
    box.orientation = Quaternion(1.0f, ox, oy, oz);
    box.spin = Quaternion(1.0f, sx, sy, sz);
    box.spinning = true;
}

// Pool bodies for each slot of one list, in order; stops at the first failure.
template <typename BodyType>
void AllocateSlots(World& world, Skeleton& skeleton, std::vector<BodySlot>& slots, int firstPart,
                   Character* owner, const PartColorLookup& colors) {
    for (size_t i = 0; i < slots.size(); ++i) {
        BodyType body;
        // prevPos has to start equal to pos: SlotLinkForce reads a neighbour's prevPos, so a stale
        // value would pull the linked parts toward the wrong place in the first frame.
        body.prevPos = body.pos = skeleton.origin + slots[i].offset;
        body.attached = true;
        body.followsJoint = FollowsJoint(skeleton, slots[i]);
        // The body keeps the skeleton's address and SlotBody compares it, so the skeleton must not
        // move in memory while bodies are attached to it.
        body.skeleton = &skeleton;
        body.owner = owner;
        body.slot = static_cast<int>(i);
        // Part numbers run on across both lists: with 10 boxes, sphere slot 0 is part 10.
        ColorPart(body, firstPart + static_cast<int>(i), colors);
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
bool GatherLoose(PoolType& pool, Skeleton& skeleton, std::vector<BodySlot>& slots, int firstPart,
                 Character* owner, const PartColorLookup& colors) {
    // The cursor is shared by all slots and only moves down, so no record is taken twice. With
    // record 4 attached, 3 loose, 2 free and 1 loose, slot 0 takes 3 and slot 1 takes 1.
    int next = static_cast<int>(pool.size()) - 1;
    for (size_t i = 0; i < slots.size(); ++i) {
        while (next >= 0 && (pool[next].index == -1 || pool[next].attached)) --next;
        if (next < 0) return false;
        // The record is taken over in place. pos and vel stay as they are, so the part starts from
        // where it lay and the spring forces have to bring it into the figure.
        auto& body = pool[next--];
        body.attached = true;
        body.buried = body.knocked = body.asleep = false;
        body.skeleton = &skeleton;
        body.owner = owner;
        body.slot = static_cast<int>(i);
        // Spheres have no orientation or spin members, so this must be discarded at compile time
        // for them.
        if constexpr (std::is_same_v<typename PoolType::value_type, BoxBody>) {
            body.orientation = body.spin = Quaternion();
            body.spinning = false;
        }
        body.followsJoint = FollowsJoint(skeleton, slots[i]);
        ColorPart(body, firstPart + static_cast<int>(i), colors);
        body.tint = 0.0f;
        slots[i].bodyIndex = body.index;
    }
    return true;
}
}  // namespace

// The link keeps a raw pointer to target, so it has to be dropped before that record serves as
// something else. Nothing checks for duplicates: a second call with the same target adds a second
// spring, and DynamicLinkForce sums both.
void AddGrabSpring(World& world, const Skeleton& skeleton, int boxSlot, Body& target) {
    if (Body* body = BoxSlotBody(world, skeleton, boxSlot)) {
        DynamicLink link;
        link.target = &target;
        body->links.push_back(link);
    }
}

void SlackenLinks(Skeleton& skeleton) {
    for (auto* slots : {&skeleton.boxes, &skeleton.spheres})
        for (BodySlot& slot : *slots)
            for (Link& link : slot.links) {
                // SlotLinkForce compares rest with the squared distance, so 2.0 balances at about
                // 1.41 units between centres. The values are set outright rather than scaled, so
                // repeated calls change nothing more.
                link.rest = 2.0f;
                link.stiffness = 18.0f;
                link.damping = 150.0f;
            }
}

Body* SlotBody(World& world, const Skeleton& skeleton, const BodySlot& slot) {
    const int index = slot.bodyIndex;
    if (index < 0) return nullptr;
    Body* body = nullptr;
    if (slot.shape == Body::Box && index < static_cast<int>(world.boxPool.size())) body = &world.boxPool[index];
    if (slot.shape == Body::Sphere && index < static_cast<int>(world.spherePool.size()))
        body = &world.spherePool[index];
    // bodyIndex can outlive its body. An index of -1 marks a free record, and the skeleton
    // comparison rejects one that has since gone to another character or lies loose.
    if (!body || body->index == -1 || body->skeleton != &skeleton) return nullptr;
    return body;
}

Body* BoxSlotBody(World& world, const Skeleton& skeleton, int slot) {
    if (slot < 0 || slot >= static_cast<int>(skeleton.boxes.size())) return nullptr;
    return SlotBody(world, skeleton, skeleton.boxes[slot]);
}

Body* SphereSlotBody(World& world, const Skeleton& skeleton, int slot) {
    if (slot < 0 || slot >= static_cast<int>(skeleton.spheres.size())) return nullptr;
    return SlotBody(world, skeleton, skeleton.spheres[slot]);
}

// Each slot is looked up just before its call, so f may detach the body it is given, as
// ReleaseSkeleton does.
void ForEachSkeletonBody(World& world, Skeleton& skeleton, const std::function<void(Body&)>& f) {
    for (auto* slots : {&skeleton.boxes, &skeleton.spheres})
        for (const BodySlot& slot : *slots)
            if (Body* body = SlotBody(world, skeleton, slot)) f(*body);
}

bool SpawnSkeletonBodies(World& world, Skeleton& skeleton, Character* owner, const PartColorLookup& colors) {
    // Both pools are checked before anything is allocated, so a shortage of spheres can't leave a
    // skeleton with boxes only.
    if (static_cast<int>(world.freeBoxes.size()) < skeleton.boxCount) {
        ReportOutOf("BOXES", true);
        return false;
    }
    if (static_cast<int>(world.freeSpheres.size()) < skeleton.sphereCount) {
        ReportOutOf("SPHERES", true);
        return false;
    }
    AllocateSlots<BoxBody>(world, skeleton, skeleton.boxes, 0, owner, colors);
    AllocateSlots<SphereBody>(world, skeleton, skeleton.spheres, skeleton.boxCount, owner, colors);
    return true;
}

bool FillSkeletonFromLoose(World& world, Skeleton& skeleton, Character* owner, const PartColorLookup& colors) {
    if (!GatherLoose(world.boxPool, skeleton, skeleton.boxes, 0, owner, colors)) {
        ReportOutOf("BOXES", false);
        return false;
    }
    // When the spheres run short, the boxes gathered above stay attached to the skeleton, and the
    // caller has to deal with them.
    if (!GatherLoose(world.spherePool, skeleton, skeleton.spheres, skeleton.boxCount, owner, colors)) {
        ReportOutOf("SPHERES", false);
        return false;
    }
    return true;
}

void ReleaseSkeleton(World& world, Skeleton& skeleton) {
    ForEachSkeletonBody(world, skeleton, [](Body& body) {
        body.attached = body.attacking = body.followsJoint = body.knocked = false;
        body.links.clear();
        body.slot = -1;
        body.owner = nullptr;
        body.skeleton = nullptr;
        body.thrower = nullptr;
    });
    // The slots must be emptied last: the loop above finds the bodies through bodyIndex, and
    // clearing it first would leave them attached with no way to reach them.
    ClearSkeletonSlots(skeleton);
}

// Touches the slots only. Bodies still in them keep their skeleton and owner pointers, but
// SlotBody no longer finds them.
void ClearSkeletonSlots(Skeleton& skeleton) {
    for (BodySlot& slot : skeleton.boxes) slot.bodyIndex = -1;
    for (BodySlot& slot : skeleton.spheres) slot.bodyIndex = -1;
}

// Removes the springs that pull these bodies; springs held by other bodies that target them
// remain.
void ClearSkeletonLinks(World& world, Skeleton& skeleton) {
    ForEachSkeletonBody(world, skeleton, [](Body& body) { body.links.clear(); });
}

Vec3 SkeletonCentre(World& world, Skeleton& skeleton) {
    Vec3 sum;
    ForEachSkeletonBody(world, skeleton, [&sum](Body& body) {
        body.knocked = body.asleep = false;
        body.thrower = nullptr;
        sum += body.pos;
    });
    const int parts = skeleton.boxCount + skeleton.sphereCount;
    // A skeleton without parts returns the bare sum, which avoids dividing by zero.
    return parts > 0 ? sum / static_cast<float>(parts) : sum;
}

void KnockSkeleton(World& world, const Vec3& v, Skeleton& skeleton, bool keepSpin) {
    ForEachSkeletonBody(world, skeleton, [&](Body& body) {
        // Besides marking the state, knocked lets a joint-following box take spin from its
        // contacts; otherwise BoxBody::ApplyContacts returns right after the bounce.
        body.knocked = true;
        body.attacking = false;
        body.vel = v;
        if (body.kind == Body::Box && !keepSpin) Tumble(static_cast<BoxBody&>(body));
    });
}

void ResetSkeletonSpin(World& world, Skeleton& skeleton) {
    for (const BodySlot& slot : skeleton.boxes)
        if (Body* body = SlotBody(world, skeleton, slot)) {
            auto& box = static_cast<BoxBody&>(*body);
            box.orientation = box.spin = Quaternion();
            box.spinning = false;
        }
}

// For a body that still follows a joint this lasts only until the next JointFollowForce, which
// sets attacking from the joint's strike flag again.
void EndSkeletonAttack(World& world, Skeleton& skeleton) {
    ForEachSkeletonBody(world, skeleton, [](Body& body) {
        body.thrower = nullptr;
        body.attacking = false;
    });
}

void LaunchSkeleton(World& world, const Vec3& v, Skeleton& skeleton, Character* thrower) {
    ForEachSkeletonBody(world, skeleton, [&](Body& body) {
        // Added rather than assigned, unlike in KnockSkeleton, so the parts keep their motion
        // relative to each other.
        body.vel += v;
        body.thrower = thrower;
        body.attacking = true;
    });
}

void ArmSkeletonBomb(World& world, Skeleton& skeleton) {
    // A bomb also bounces less: SphereBody::ApplyContacts uses a factor of 0.2 for it instead of
    // 0.5.
    if (Body* head = SphereSlotBody(world, skeleton, 0)) static_cast<SphereBody&>(*head).isBomb = true;
}

Vec3 JointFollowForce(Body& body) {
    const BodySlot* slot = SlotOf(body);
    const Joint* joint = slot ? body.skeleton->JointAt(slot->joint) : nullptr;
    // Without a joint, attacking keeps its previous value.
    if (!joint) return {};
    body.attacking = joint->strike;
    const Vec3 d = joint->world - body.pos;
    const float e = LengthSquared(d) - 0.00001f;
    // The pull grows with the square of the distance: 2 units away gives about 4 * 200 = 800,
    // which at kVelocityScale is 0.4 units per frame, while 0.1 away gives about 2. The disp term
    // brakes the body so that it doesn't swing past the joint.
    return Normalize(d) * (e * 200.0f) - body.disp * 1000.0f;
}

Vec3 SlotLinkForce(World& world, const Body& body, Vec3& linkDirections) {
    const BodySlot* slot = SlotOf(body);
    if (!slot) return {};
    Vec3 force;
    for (const Link& link : slot->links) {
        const BodySlot* otherSlot = body.skeleton->LinkTarget(link);
        const Body* other = otherSlot ? SlotBody(world, *body.skeleton, *otherSlot) : nullptr;
        if (!other) continue;
        // Both ends pull from where they stood at the start of the frame: a neighbour that has
        // already moved this frame would make the pair's pulls unequal, and a fast skeleton
        // would push itself along.
        const Vec3 d = other->prevPos - body.pos;
        const Vec3 n = Normalize(d);
        // With the slackened values, a distance of 2 gives (4 - 2) * 18 = 36 toward the neighbour,
        // and a distance of 1 gives -18, a push apart. Damping is subtracted once per link, so a
        // part with three filled links is braked three times as hard.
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
        // With rest 3.5 the limit is a squared distance of 10.5, about 3.24 units. A target 5
        // units away gives a = 21.5, over 7, so the body is set 3.24 units from it on the same
        // line and a becomes 7, the exact value for the new place. Links later in the list then
        // measure from the moved position.
        if (a > 2.0f * link.rest) {
            body.pos = link.target->pos - n * std::sqrt(3.0f * link.rest);
            a = 2.0f * link.rest;
        }
        force += n * (a * link.stiffness) - body.disp * link.damping;
    }
    return force;
}
