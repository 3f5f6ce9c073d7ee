// Filling a character's skeleton with pool bodies and everything done to those bodies as a
// whole: the spring forces that move them, knocks, launches, throws, grabs, bombs, and the
// release that turns a beaten character into loose boxes on the pile.
#pragma once
#include <functional>
#include <string>
#include "common/Vec3.h"

class Character;
class World;
struct Body;
struct BodySlot;
struct Model;

// Looks up the colour of a named character part.
using PartColorLookup = std::function<void(const std::string& part, float (&rgba)[4])>;

// The body filling a slot of the model, or null when the slot is empty or the pool record
// no longer belongs to the model (a body that left the world is freed and reused).
Body* SlotBody(World& world, const Model& model, const BodySlot& slot);
Body* BoxSlotBody(World& world, const Model& model, int slot);
Body* SphereSlotBody(World& world, const Model& model, int slot);
// Calls f on the body of every filled slot, boxes first.
void ForEachSkeletonBody(World& world, Model& model, const std::function<void(Body&)>& f);

// New bodies for every slot, at origin + offset, in full character colour. With too few
// free boxes or spheres nothing is filled, "OUT OF BOXES!  Couldn't fill skeleton." (or
// spheres) is logged and shown, and the result is false.
bool SpawnSkeletonBodies(World& world, Model& model, Character* owner, int kind,
                         const PartColorLookup& colors);
// Gathers loose bodies lying in the arena, newest pool records first; their colour fades
// in. False (with the slots filled so far kept) when the pool runs out of loose bodies.
bool FillSkeletonFromLoose(World& world, Model& model, Character* owner, int kind,
                           const PartColorLookup& colors);
// Lets every body go as a loose body with the motion it has, and empties the slots.
void ReleaseSkeleton(World& world, Model& model);
void ClearSkeletonSlots(Model& model);
// Drops every grab spring of the skeleton's bodies.
void ClearSkeletonLinks(World& world, Model& model);
// Mean position of the bodies; also wakes them and clears their knocked state and thrower.
Vec3 SkeletonCentre(World& world, Model& model);
// Every body knocked, no longer striking, moving at v; boxes tumble unless keepSpin.
void KnockSkeleton(World& world, const Vec3& v, Model& model, bool keepSpin);
void ResetSkeletonSpin(World& world, Model& model);
void EndSkeletonAttack(World& world, Model& model);
// Adds v to every body and makes them striking projectiles of the thrower.
void LaunchSkeleton(World& world, const Vec3& v, Model& model, Character* thrower);
// Makes the skeleton a thrown projectile for n frames.
void MarkSkeletonThrown(World& world, Model& model, Character* thrower, int n);
// The first sphere becomes a bomb (its fuse is lit later, when it is knocked down).
void ArmSkeletonBomb(World& world, Model& model);
// The grabbing body's character seizes the grabbed body's character, which then hangs from
// the grabbing body on springs.
void GrabLink(World& world, Body& grabbing, Body& grabbed);

// Forces in velocity units for Integrate. The joint pull also makes the body a striking
// part while its joint strikes.
Vec3 JointFollowForce(Body& body);
// The springs of the body's slot; the unit directions toward the linked bodies are added
// to linkDirections. Links to missing slots or empty slots pull nothing.
Vec3 SlotLinkForce(World& world, const Body& body, Vec3& linkDirections);
// The grab springs; a body strayed too far is first moved back within reach.
Vec3 DynamicLinkForce(Body& body);
