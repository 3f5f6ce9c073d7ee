// The collision grid's layout: 10 x 10 x 10 cells of 6 units over the arena, and what one
// cell holds during a frame. The world owns the cells; the passes that fill and test them
// are in Grid.h.
#pragma once
#include <vector>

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
