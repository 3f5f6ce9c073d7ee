// The collision grid's passes over the world (its layout is in GridCell.h). Each frame
// bodies are binned into the cells they touch, pairs sharing a cell are tested, velocity is
// handed on, sleepers are woken, blows are dealt, and cells deep in the pile freeze for good.
#pragma once
#include "physics/GridCell.h"

class World;
struct Body;
struct BoxBody;
struct SphereBody;
struct ArenaTile;

// Start of the frame: empties the per-frame lists and enters every collidable body into the
// cells it touches. A sleeper found outside the arena is freed.
void BinBodies(World& world);
// The pair tests and the bury check of every cell.
void CellPass(World& world);
// End of the frame: how many layers of resting boxes each column holds.
void UpdateColumnHeights(World& world);

// Narrow phase of one pair (a box before a sphere, an earlier sphere first). Records pushes,
// corner bits, contact list entries and handed-over velocity on both; may deal a blow.
bool PairTest(World& world, Body& a, Body& b);
bool TileBoxTest(const ArenaTile& tile, BoxBody& box);
bool TileSphereTest(const ArenaTile& tile, SphereBody& sphere);
// The face-plane test of a sphere against a tile, without recording anything.
bool SphereTouchesTile(const ArenaTile& tile, const SphereBody& sphere);
// A blow from the attacking body onto the struck one; true when a hit was dealt.
bool AttackHit(World& world, Body& attacker, Body& struck);
