// Filling a character's skeleton with pool bodies and everything done to those bodies as a
// whole: the spring forces that move them, knocks, launches, bombs, and the release that
// turns a beaten character into loose boxes on the pile. Characters stay opaque here: a body
// only remembers which one owns it or threw it.
#pragma once
#include <functional>
#include "common/Vec3.h"

class Character;
class World;
struct Body;
struct BodySlot;
struct Skeleton;

// The colour of part number `part` (boxes first, then spheres); empty leaves the body's own.
using PartColorLookup = std::function<void(int part, float (&rgba)[4])>;

// The body filling a slot of the skeleton, or null when the slot is empty or the pool record
// no longer belongs to the skeleton (a body that left the world is freed and reused).
Body* SlotBody(World& world, const Skeleton& skeleton, const BodySlot& slot);
Body* BoxSlotBody(World& world, const Skeleton& skeleton, int slot);
Body* SphereSlotBody(World& world, const Skeleton& skeleton, int slot);
// Calls f on the body of every filled slot, boxes first.
void ForEachSkeletonBody(World& world, Skeleton& skeleton, const std::function<void(Body&)>& f);

// New bodies for every slot, at origin + offset, in full character colour. With too few
// free boxes or spheres nothing is filled, "OUT OF BOXES!  Couldn't fill skeleton." (or
// spheres) is logged and shown, and the result is false.
bool SpawnSkeletonBodies(World& world, Skeleton& skeleton, Character* owner, const PartColorLookup& colors);
// Gathers loose bodies lying in the arena, newest pool records first; their colour fades
// in. False (with the slots filled so far kept) when the pool runs out of loose bodies.
bool FillSkeletonFromLoose(World& world, Skeleton& skeleton, Character* owner, const PartColorLookup& colors);
// Lets every body go as a loose body with the motion it has, and empties the slots.
void ReleaseSkeleton(World& world, Skeleton& skeleton);
void ClearSkeletonSlots(Skeleton& skeleton);
// Drops every grab spring of the skeleton's bodies.
void ClearSkeletonLinks(World& world, Skeleton& skeleton);
// Mean position of the bodies; also wakes them and clears their knocked state and thrower.
Vec3 SkeletonCentre(World& world, Skeleton& skeleton);
// Every body knocked, no longer striking, moving at v; boxes tumble unless keepSpin.
void KnockSkeleton(World& world, const Vec3& v, Skeleton& skeleton, bool keepSpin);
void ResetSkeletonSpin(World& world, Skeleton& skeleton);
void EndSkeletonAttack(World& world, Skeleton& skeleton);
// Adds v to every body and makes them striking projectiles of the thrower.
void LaunchSkeleton(World& world, const Vec3& v, Skeleton& skeleton, Character* thrower);
// The first sphere becomes a bomb (its fuse is lit later, when it is knocked down).
void ArmSkeletonBomb(World& world, Skeleton& skeleton);
// A grab spring from the body of a box slot to target (nothing when the slot is empty).
void AddGrabSpring(World& world, const Skeleton& skeleton, int boxSlot, Body& target);
// A held skeleton hangs looser and softer than a standing one.
void SlackenLinks(Skeleton& skeleton);

// Forces in velocity units for Integrate. The joint pull also makes the body a striking
// part while its joint strikes.
Vec3 JointFollowForce(Body& body);
// The springs of the body's slot; the unit directions toward the linked bodies are added
// to linkDirections. Links to missing slots or empty slots pull nothing.
Vec3 SlotLinkForce(World& world, const Body& body, Vec3& linkDirections);
// The grab springs; a body strayed too far is first moved back within reach.
Vec3 DynamicLinkForce(Body& body);
