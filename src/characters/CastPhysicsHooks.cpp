// The cast's answers to the physics world's questions about characters.
#include "characters/CastPhysicsHooks.h"
#include "characters/Cast.h"
#include "characters/CharacterActions.h"
#include "characters/PlayerController.h"
#include "physics/CharacterBodies.h"
#include "physics/World.h"

// Answers the physics code's questions about fighters straight from the cast's records, and turns
// its verdicts into changes to a fighter or calls to the cast's hooks. Nothing is cached, so each
// answer reflects the record at the moment of the call. A null character gets a neutral answer or
// is ignored, which lets the physics ask about bodies that have no owner. The `::` prefix reaches
// the free function of the same name; without it this method would call itself forever.
Vec3 CastPhysicsHooks::JointFollowForce(Body& body) { return ::JointFollowForce(body); }

Vec3 CastPhysicsHooks::SlotLinkForce(Body& body, Vec3& linkDirections) {
    return ::SlotLinkForce(cast.world, body, linkDirections);
}

Vec3 CastPhysicsHooks::DynamicLinkForce(Body& body) { return ::DynamicLinkForce(body); }

// A body's slot indexes the box list or the sphere list according to its kind. A loose body, a
// negative slot or one past the end of the list counts as having no links.
int CastPhysicsHooks::SlotLinkCount(const Body& body) const {
    if (!body.skeleton || body.slot < 0) return 0;
    const auto& slots = body.kind == Body::Box ? body.skeleton->boxes : body.skeleton->spheres;
    return body.slot < static_cast<int>(slots.size()) ? static_cast<int>(slots[body.slot].links.size()) : 0;
}

// SetAnimation clears this flag, so a strike is spent only until the next animation starts.
bool CastPhysicsHooks::StrikeSpent(const Character* c) const { return c && c->grabContact; }

// The test on `held` matters: without it an empty hand would match a null character.
bool CastPhysicsHooks::IsHolding(const Character* holder, const Character* held) const {
    return holder && held && (holder->heldLeft == held || holder->heldRight == held);
}

// A held character has no pointer back to its holder, so the player's hands and then those of each
// listed character are searched.
bool CastPhysicsHooks::IsHeld(const Character* c) const {
    if (!c) return false;
    if (IsHolding(&cast.player, c)) return true;
    for (const auto& holder : cast.characters)
        if (IsHolding(holder.get(), c)) return true;
    return false;
}

// Without a controller the answer is 0, the same value a new controller's state starts with.
int CastPhysicsHooks::ControllerState(const Character* c) const {
    return c && c->controller ? c->controller->state : 0;
}

Character* CastPhysicsHooks::Player() { return &cast.player; }
Vec3 CastPhysicsHooks::PlayerPosition() const { return cast.player.position; }
bool CastPhysicsHooks::HitTaken(const Character* c) const { return c && c->hitTaken; }

void CastPhysicsHooks::SetHitTaken(Character* c) {
    if (c) c->hitTaken = true;
}

int CastPhysicsHooks::ThrownTimer(const Character* c) const { return c ? c->thrownTimer : 0; }
int CastPhysicsHooks::Kind(const Character* c) const { return c ? c->kind : 0; }

// Gives -1 both for a null character and for a first sphere slot with no body in it.
int CastPhysicsHooks::FirstSphere(const Character* c) const {
    if (!c) return -1;
    const Body* head = SphereSlotBody(cast.world, c->model, 0);
    return head ? head->index : -1;
}

// Only a player controller has an attack power; the cast yields null for other controllers, and
// they answer 0.
float CastPhysicsHooks::AttackPower(const Character* c) const {
    const auto* controller = c ? dynamic_cast<const PlayerController*>(c->controller.get()) : nullptr;
    return controller ? controller->AttackPower() : 0.0f;
}

int CastPhysicsHooks::KnockDownFrames(const Character* c) const { return c ? KnockDownFramesOfKind(c->kind) : 2; }

void CastPhysicsHooks::HurtPlayer(Character* player) {
    if (player) ::HurtPlayer(*player);
}

void CastPhysicsHooks::KnockDown(Character* victim, int frames, const Vec3& velocity, bool keepSpin) {
    if (victim) ::KnockDown(*victim, frames, velocity, keepSpin);
}

void CastPhysicsHooks::EnemyDefeated(Character* victim) {
    if (victim && cast.hooks.enemyDefeated) cast.hooks.enemyDefeated(*victim);
}

// The hit goes to the player's controller, whichever bodies met.
void CastPhysicsHooks::RecordHit() {
    if (auto* controller = dynamic_cast<PlayerController*>(cast.player.controller.get())) controller->RecordHit();
}

void CastPhysicsHooks::CountBowlingHit() {
    if (cast.hooks.countBowlingHit) cast.hooks.countBowlingHit();
}

void CastPhysicsHooks::CountWhirlwindHit() {
    if (cast.hooks.countWhirlwindHit) cast.hooks.countWhirlwindHit();
}
