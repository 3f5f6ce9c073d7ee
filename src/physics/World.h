// The physics world: the box and sphere pools with their FIFO free lists, the arena tiles,
// the collision grid and the pile's height map. It spawns and frees bodies, runs one physics
// frame per Step, tells how high the pile is and blows everything apart at the end of a run.
#pragma once
#include <array>
#include <deque>
#include <vector>
#include "physics/ArenaTile.h"
#include "physics/Body.h"
#include "physics/CharacterHooks.h"
#include "physics/GridCell.h"
#include "physics/WorldHooks.h"

constexpr int kPaletteEntries = 25;
constexpr int kBoxesPerPaletteEntry = 300;

// The one holder of bodies; final, so its own calls to the body host functions stay direct.
class World final : public BodyHost {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Sizes both pools from the physics settings and frees every record in index order.
    void Init();
    // Lays the floor and the walls (leaving missingWallRows rows off each wall's top) and
    // empties the grid and the height map.
    void BuildArena();
    // One physics frame: bin, integrate, test pairs, resolve, fuses, column heights.
    void Step();

    // Copy the template into the next free record; the index, or -1 when the pool is empty.
    int AllocateBox(BoxBody& templateBox);
    int AllocateSphere(SphereBody& templateSphere);
    void FreeBox(int index) override;
    void FreeSphere(int index) override;
    CharacterHooks& Characters() override { return *characters; }
    void FreeAll();
    void FreeAllButPlayer();

    // Spawns return the pool index, or -1 when the pool is exhausted (nothing spawns then).
    int SpawnBox(float x, float y, float z);
    int SpawnSphere(float x, float y, float z, bool isBomb);
    int SpawnRandomBox();
    int SpawnRandomSphere();
    void SpawnMenuPile();
    int DropRandomBox();
    int DropRandomSphere();
    // The rain of boxes behind the title: slows as the pile grows, stops past 250 boxes.
    void BoxRain(int& countdown);
    // Blows every body and tile outward from the player, once until the arena is rebuilt.
    void Explode();
    // Smoothed top of the pile of resting boxes at (x, z); 0 outside the grid.
    float GroundHeightAt(float x, float z) const;

    GridCell& Cell(int x, int y, int z) { return grid[CellNumber(x, y, z)]; }
    const GridCell& Cell(int x, int y, int z) const { return grid[CellNumber(x, y, z)]; }
    Body& BodyOf(int kind, int index) {
        return kind == Body::Box ? static_cast<Body&>(boxPool[index]) : spherePool[index];
    }

    std::vector<ArenaTile> tiles;
    std::vector<BoxBody> boxPool;
    std::vector<SphereBody> spherePool;
    std::deque<int> freeBoxes;
    std::deque<int> freeSpheres;
    int boxesInUse = 0;
    int spheresInUse = 0;
    std::vector<GridCell> grid;
    int columnHeight[kGridSize][kGridSize] = {};
    float buryMargin = 15.0f;
    bool exploded = false;
    // Cube rows left off the top of each wall; set by the stage before the arena is built.
    int missingWallRows = 0;
    // Boxes given each palette entry since its colours were picked; the colour picking
    // resets it, allocation keeps every entry below kBoxesPerPaletteEntry.
    int boxesAssigned[kPaletteEntries] = {};

    WorldHooks hooks;
    // Never null; the game points it at its character and scoring code.
    CharacterHooks* characters;

private:
    void StepFuses();
    // The bury check's scratch list, kept to avoid allocating per frame.
    friend void CellPass(World&);
    std::vector<int> buryScratch;
};
