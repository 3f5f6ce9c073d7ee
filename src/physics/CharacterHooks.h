// What the physics needs from the characters and the scoring: the forces on skeleton parts,
// the questions that decide whether a contact is a blow, and what a blow does. The game fills
// these in; the defaults describe a world without characters, so nothing attacks and
// nothing is pulled.
#pragma once
#include "common/Vec3.h"

class Character;
struct Body;

class CharacterHooks {
public:
    virtual ~CharacterHooks() = default;

    // Forces on attached bodies, in velocity units, added to vel by Integrate.
    // The pull toward the body's animated joint; also sets body.attacking from the joint's
    // strike flag.
    virtual Vec3 JointFollowForce(Body&) { return {}; }
    // The springs of the body's skeleton slot; adds the unit directions toward the linked
    // bodies to linkDirections.
    virtual Vec3 SlotLinkForce(Body&, Vec3& /*linkDirections*/) { return {}; }
    // The grab springs in body.links (may move the body when it strays too far).
    virtual Vec3 DynamicLinkForce(Body&) { return {}; }

    // Number of links of the body's slot: how heavily a struck part takes a blow.
    virtual int SlotLinkCount(const Body&) const { return 0; }
    // The character's current strike has already landed.
    virtual bool StrikeSpent(const Character*) const { return false; }
    // held is in one of holder's two held places.
    virtual bool IsHolding(const Character* /*holder*/, const Character* /*held*/) const { return false; }
    // Someone holds the character in a hand.
    virtual bool IsHeld(const Character*) const { return false; }
    virtual int ControllerState(const Character*) const { return 0; }
    virtual Character* Player() { return nullptr; }
    virtual Vec3 PlayerPosition() const { return {}; }
    virtual bool HitTaken(const Character*) const { return false; }
    virtual void SetHitTaken(Character*) {}
    virtual int ThrownTimer(const Character*) const { return 0; }
    virtual int Kind(const Character*) const { return 0; }
    // Sphere pool index of the first sphere of the character's skeleton, or -1.
    virtual int FirstSphere(const Character*) const { return -1; }
    virtual float AttackPower(const Character*) const { return 0.0f; }
    virtual int KnockDownFrames(const Character*) const { return 0; }

    virtual void HurtPlayer(Character*) {}
    virtual void KnockDown(Character* /*victim*/, int /*frames*/, const Vec3& /*velocity*/, bool /*keepSpin*/) {}
    // Score events of a blow.
    virtual void EnemyDefeated(Character* /*victim*/) {}
    virtual void RecordHit() {}
    virtual void CountBowlingHit() {}
    virtual void CountWhirlwindHit() {}
};
