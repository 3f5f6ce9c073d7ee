// The collision grid: 10 x 10 x 10 cells of 6 units over the arena. Each frame bodies are
// binned into the cells they touch, pairs sharing a cell are tested, velocity is handed on,
// sleepers are woken, blows are dealt, and cells deep in the pile freeze for good.
#pragma once
#include <vector>

class World;
struct Body;
struct BoxBody;
struct SphereBody;
struct ArenaTile;

constexpr int kGridSize = 10;
constexpr int kCellCount = kGridSize * kGridSize * kGridSize;

struct GridCell {
    std::vector<int> boxes;
    std::vector<int> tiles;
    std::vector<int> spheres;
    std::vector<int> restingBoxes;
    bool quiet = true;
    bool cellBuried = false;
    // The cell's pair loops ran in this frame's pass: a pair sharing it met there already.
    bool pairsTested = false;

    GridCell();
};

// Cell coordinate of a position component: (v + 30) / 6 truncated toward zero.
inline int CellCoordinate(float v) { return static_cast<int>((v + 30.0f) / 6.0f); }
inline int CellNumber(int x, int y, int z) { return x * 100 + y * 10 + z; }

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
