// The narrow phase: whether two bodies, or a body and an arena tile, touch this frame, which
// way each should leave, how much velocity they hand each other, and whether it was a blow.
#include <cmath>
#include "physics/Grid.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

namespace {
constexpr float kSphereReach = 7.84f;  // (2 × 1.4)²
constexpr float kBoxReach = 9.0f;
constexpr float kBoxSphereReach = 5.76f;  // (1 + 1.4)²
// Squared distance, so two units between centres. Unit-half boxes that near can cross edge to edge
// with no corner of either inside the other.
constexpr float kCloseContact = 4.0f;

// Boxes reach one unit from the centre along each of their own axes; a corner lying exactly on a
// face counts as inside.
bool InUnitBox(const Vec3& q) {
    return q.x >= -1.0f && q.x <= 1.0f && q.y >= -1.0f && q.y <= 1.0f && q.z >= -1.0f && q.z <= 1.0f;
}

// Takes the coordinate back by m and reports which face it was beyond: q = 0.9 with m = -0.3 was
// at 1.2, so 1. A result of 0 means it was already between the two faces and gives no direction.
int EntrySide(float q, float m) {
    if (q - m > 1.0f) return 1;
    if (q - m < -1.0f) return -1;
    return 0;
}

// Corners of y inside box x: marks y's corners and pushes y out through the faces they came in by.
bool CornersIntoBox(BoxBody& y, const BoxBody& x) {
    const Vec3 offset = y.pos - x.pos;
    const Vec3 motion = y.disp - x.disp;
    int cx = 0, cy = 0, cz = 0;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        const Vec3 q = x.ToBoxCoordinates(offset + y.cornerOffsets[i]);
        if (!InUnitBox(q)) continue;
        y.contactFlags |= static_cast<uint16_t>(1u << i);
        any = true;
        // An attached x still gets the corners marked, but no face votes are counted, so the push
        // falls through to the centre-to-centre one below.
        if (x.attached) continue;
        cx += EntrySide(q.x, motion.x);
        cy += EntrySide(q.y, motion.y);
        cz += EntrySide(q.z, motion.z);
    }
    // Votes are summed, so four corners through the same face push four times along that axis,
    // while opposite votes cancel. If every axis sums to zero the centre line decides instead, so
    // that a touching box rarely ends up without a direction.
    if (cx != 0 || cy != 0 || cz != 0)
        y.push += x.Axis(0) * static_cast<float>(cx) + x.Axis(1) * static_cast<float>(cy) +
                  x.Axis(2) * static_cast<float>(cz);
    else if (any)
        y.push += y.pos - x.pos;
    return any;
}

// Two boxes whose extents along the line between their centres do not meet have no corner
// in each other: one look along that line spares the sixteen corners of most near pairs in
// a pile. The extent of a box along d is the sum of |d · axis|; the slack covers the slightly
// unnormalised orientations the dead band allows.
bool BoxesApartAlongCentres(const BoxBody& a, const BoxBody& b, const Vec3& d) {
    constexpr float kSlack = 1.05f;
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) reach += std::fabs(Dot(d, a.Axis(i))) + std::fabs(Dot(d, b.Axis(i)));
    // Both sides carry one extra factor of |d|, which saves normalising it. For two aligned boxes
    // 2.2 apart on x, 4.84 exceeds 4.4 × 1.05 = 4.62 and they are apart; at 2.05, 4.20 stays under
    // 4.31 and the corner tests run.
    return LengthSquared(d) > reach * kSlack;
}

// A box with no velocity component above 0.05 skips the corner test; SphereNearBox can still
// report the contact, and PairTest then gives the box its push.
bool BoxCornersInSphere(BoxBody& box, SphereBody& sphere) {
    const Vec3& v = box.vel;
    if (std::fabs(v.x) <= 0.05f && std::fabs(v.y) <= 0.05f && std::fabs(v.z) <= 0.05f) return false;
    const float reach = sphere.radius * sphere.radius;
    bool any = false;
    for (int i = 0; i < 8; ++i)
        if (LengthSquared(box.worldCorners[i] - sphere.pos) < reach) {
            box.contactFlags |= static_cast<uint16_t>(1u << i);
            any = true;
        }
    if (!any) return false;
    box.push += box.pos - sphere.pos;
    sphere.push += sphere.pos - box.pos;
    return true;
}

// Goes by centre distance alone, 2.4 units, whatever way the box is turned. Only the sphere is
// pushed here.
bool SphereNearBox(SphereBody& sphere, BoxBody& box) {
    if (LengthSquared(box.pos - sphere.pos) >= kBoxSphereReach) return false;
    box.contactFlags |= kTouched;
    sphere.push += sphere.pos - box.pos;
    return true;
}

// The list is chosen by the other body's kind, because an index means nothing without knowing
// which pool it belongs to.
void RecordContact(Body& a, Body& b) {
    (b.kind == Body::Box ? a.boxContacts : a.sphereContacts).push_back(b.index);
    (a.kind == Body::Box ? b.boxContacts : b.sphereContacts).push_back(a.index);
}

// A thrown body does not strike its thrower, nor a holder the one it holds, and two knocked bodies
// deal each other no blows.
bool Attacks(World& world, const Body& x, const Body& y) {
    const CharacterHooks& characters = *world.characters;
    return x.attacking && !characters.StrikeSpent(x.owner) && y.owner != x.thrower &&
           !characters.IsHolding(x.owner, y.owner) && !(x.knocked && y.knocked);
}

// Handles one axis. The push only opens the gate and its size does not scale the result: with a
// factor of 0.5, a velocity of 40 above the threshold adds 20, for a small push or a large one.
void HandOver(float push, float from, float factor, float& to) {
    if (push != 0.0f && std::fabs(from) > physicsConfig.MIN_COMP_POWER) to += factor * from;
}
}  // namespace

bool PairTest(World& world, Body& a, Body& b) {
    const Vec3 d = a.pos - b.pos;
    const float distanceSquared = LengthSquared(d);
    const bool twoSpheres = a.kind == Body::Sphere && b.kind == Body::Sphere;
    if (distanceSquared > (twoSpheres ? kSphereReach : kBoxReach)) return false;

    bool r1, r2;
    if (a.kind == Body::Box && b.kind == Body::Box) {
        // Apart along the centre line means more than two units apart, so no close contact either.
        if (BoxesApartAlongCentres(static_cast<BoxBody&>(a), static_cast<BoxBody&>(b), d)) return false;
        // Both calls must run: each marks and pushes only its first box, so joining them with a
        // short-circuiting || would leave b unmarked whenever a had a corner inside.
        r1 = CornersIntoBox(static_cast<BoxBody&>(a), static_cast<BoxBody&>(b));
        r2 = CornersIntoBox(static_cast<BoxBody&>(b), static_cast<BoxBody&>(a));
    } else if (!twoSpheres) {
        // These casts are unchecked and rely on the caller passing the box first in a mixed pair.
        BoxBody& box = static_cast<BoxBody&>(a);
        SphereBody& sphere = static_cast<SphereBody&>(b);
        r1 = BoxCornersInSphere(box, sphere);
        r2 = SphereNearBox(sphere, box);
    } else {
        a.push += a.pos - b.pos;
        b.push += b.pos - a.pos;
        a.contactFlags |= kTouched;
        b.contactFlags |= kTouched;
        r1 = r2 = true;
    }

    if (r1 || r2) {
        RecordContact(a, b);
        const PhysicsConfig& config = physicsConfig;
        float fAB = config.COLL_FORCE_COMP, fBA = config.COLL_FORCE_COMP;
        bool aHitsB = false, bHitsA = false;
        // At most one side attacks per pair, and a is asked first. Only the attacker's outgoing
        // factor changes; the other direction keeps the plain one.
        if (a.owner && b.owner && a.owner != b.owner) {
            if (Attacks(world, a, b)) {
                fAB = config.COLL_FORCE_COMP_ATT * world.characters->SlotLinkCount(b);
                aHitsB = true;
            } else if (Attacks(world, b, a)) {
                fBA = config.COLL_FORCE_COMP_ATT * world.characters->SlotLinkCount(a);
                bHitsA = true;
            }
        }
        const Vec3 aPush = a.push, bPush = b.push, aVel = a.vel, bVel = b.vel;
        // Velocity goes into impulse rather than vel, so both directions work from the same
        // unchanged velocities. The gate is the giver's accumulated push, which may include
        // earlier contacts.
        HandOver(aPush.x, aVel.x, fAB, b.impulse.x);
        HandOver(aPush.y, aVel.y, fAB, b.impulse.y);
        HandOver(aPush.z, aVel.z, fAB, b.impulse.z);
        HandOver(bPush.x, bVel.x, fBA, a.impulse.x);
        HandOver(bPush.y, bVel.y, fBA, a.impulse.y);
        HandOver(bPush.z, bVel.z, fBA, a.impulse.z);

        bool hit = false;
        if (aHitsB) hit = AttackHit(world, a, b);
        if (bHitsA) hit = AttackHit(world, b, a);
        if (hit && world.hooks.playSound) world.hooks.playSound(0);

        // When just one side found the contact, the other is pushed the opposite way. This follows
        // the hand-over, so the mirrored push does not open the gate for this pair.
        if (r1 && !r2) {
            b.contactFlags |= kTouched;
            b.push -= a.push;
        } else if (r2 && !r1) {
            a.contactFlags |= kTouched;
            a.push -= b.push;
        }
        return true;
    }

    // Only box pairs get this far: spheres in reach have already counted as touching, and a box
    // and sphere this close pass SphereNearBox. The contact is recorded and pushed apart, but
    // hands over no velocity and deals no blow.
    if (distanceSquared > kCloseContact) return false;
    a.contactFlags |= kTouched;
    b.contactFlags |= kTouched;
    a.push += a.pos - b.pos;
    b.push += b.pos - a.pos;
    RecordContact(a, b);
    return true;
}

bool TileBoxTest(const ArenaTile& tile, BoxBody& box) {
    const Vec3 offset = box.pos - tile.tilePos;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = offset + box.cornerOffsets[i];
        // The range is half open so that a corner on the border of two tiles six units apart
        // belongs to one of them: 3 in the first is -3 in the next.
        if (c.x >= -3.0f && c.x < 3.0f && c.y >= -3.0f && c.y < 3.0f && c.z >= -3.0f && c.z < 3.0f) {
            box.contactFlags |= static_cast<uint16_t>(1u << i);
            any = true;
        }
    }
    // One normal per tile, however many corners are inside.
    if (any) box.push += tile.Normal();
    return any;
}

// Compares against the plane of the tile's inner face and ignores the other two axes, so the tile
// must already be known to be near, as PairLoops ensures through the cell's list. With a floor
// tile centred at y = -33 the face is at -30, and a sphere of radius 1.4 touches below -28.6.
bool SphereTouchesTile(const ArenaTile& tile, const SphereBody& sphere) {
    const Vec3& s = sphere.pos;
    const Vec3& t = tile.tilePos;
    const float r = sphere.radius;
    switch (tile.side) {
    case ArenaTile::WallLowX: return s.x - r < t.x + 3.0f;
    case ArenaTile::WallHighX: return t.x - 3.0f < s.x + r;
    case ArenaTile::WallLowZ: return s.z - r < t.z + 3.0f;
    case ArenaTile::WallHighZ: return t.z - 3.0f < s.z + r;
    case ArenaTile::Floor: return s.y - r < t.y + 3.0f;
    default: return false;
    }
}

bool TileSphereTest(const ArenaTile& tile, SphereBody& sphere) {
    if (!SphereTouchesTile(tile, sphere)) return false;
    sphere.contactFlags |= kTouched;
    sphere.push += tile.Normal();
    return true;
}

bool AttackHit(World& world, Body& attacker, Body& struck) {
    if (struck.knocked) return false;
    CharacterHooks& characters = *world.characters;
    Character* striker = attacker.owner;
    Character* victim = struck.owner;
    if (characters.ControllerState(striker) == 3 && !characters.IsHolding(striker, victim)) return false;

    Character* player = characters.Player();
    // HitTaken is read here and set only at the end, so a victim is scored once while that mark
    // stands; moving SetHitTaken up would stop the scoring.
    if (player && striker == player && !characters.HitTaken(victim)) {
        characters.EnemyDefeated(victim);
        characters.RecordHit();
    } else if (player && attacker.thrower == player && !characters.HitTaken(victim)) {
        characters.EnemyDefeated(victim);
        if (characters.ThrownTimer(striker) > 0) {
            characters.CountBowlingHit();
            const int bomb = characters.Kind(striker) == 2 ? characters.FirstSphere(striker) : -1;
            // Each newly struck victim halves the fuse again, so 120 becomes 60, then 30.
            if (bomb >= 0 && world.spherePool[bomb].isBomb) world.spherePool[bomb].fuse /= 2;
        } else {
            characters.CountWhirlwindHit();
        }
    }
    if (player && victim == player) characters.HurtPlayer(victim);

    const Vec3 swing = attacker.knocked ? attacker.disp : attacker.disp + attacker.carried;
    Vec3 knockBack = swing * (characters.AttackPower(striker) + physicsConfig.BASE_ATTACK);
    // Lift is taken from the already scaled horizontal strength: a knock-back of (3, 0, 4) with
    // ATTACK_LIFT at 0.5 gains 2.5 upward.
    knockBack.y += std::hypot(knockBack.x, knockBack.z) * physicsConfig.ATTACK_LIFT;
    characters.KnockDown(victim, characters.KnockDownFrames(striker), knockBack, false);
    characters.SetHitTaken(victim);
    return true;
}
