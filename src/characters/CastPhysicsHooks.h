// Connects the physics world to the cast: the spring forces on skeleton parts, the facts
// that decide whether a contact is a blow, and what a blow does to the fighters and score.
#pragma once
#include "physics/CharacterHooks.h"

class Cast;

class CastPhysicsHooks : public CharacterHooks {
public:
    explicit CastPhysicsHooks(Cast& cast) : cast(cast) {}

    Vec3 JointFollowForce(Body& body) override;
    Vec3 SlotLinkForce(Body& body, Vec3& linkDirections) override;
    Vec3 DynamicLinkForce(Body& body) override;

    int SlotLinkCount(const Body& body) const override;
    bool StrikeSpent(const Character* character) const override;
    bool IsHeld(const Character* character) const override;
    bool IsHolding(const Character* holder, const Character* held) const override;
    int ControllerState(const Character* character) const override;
    Character* Player() override;
    Vec3 PlayerPosition() const override;
    bool HitTaken(const Character* character) const override;
    void SetHitTaken(Character* character) override;
    int ThrownTimer(const Character* character) const override;
    int Kind(const Character* character) const override;
    int FirstSphere(const Character* character) const override;
    int KnockDownFrames(const Character* character) const override;
    float AttackPower(const Character* character) const override;

    void HurtPlayer(Character* player) override;
    void KnockDown(Character* victim, int frames, const Vec3& velocity, bool keepSpin) override;
    void EnemyDefeated(Character* victim) override;
    void RecordHit() override;
    void CountBowlingHit() override;
    void CountWhirlwindHit() override;

private:
    Cast& cast;
};
