// The inside of the pile: a loose box whose grid cell and the six cells around it are all
// packed with boxes is walled in on every side, above and below, so no view of the arena
// can see it. Late in a stage that is a large share of the pile, and not drawing it spares a
// software rasteriser most of its vertex work on the pile.
#pragma once
#include <array>
#include <cstdint>
#include "common/Vec3.h"
#include "physics/GridCell.h"

class World;

class PileInterior {
public:
    // A cell holding this many box centres is packed (a cell has room for 27 boxes in rows).
    static constexpr int kPacked = 12;

    // Counts the loose boxes in use by the cell their centre is in.
    void Count(const World& world);
    // Whether a box centred at `p` is walled in. Cells by the arena's edge never are: the
    // wall in front of them may not be drawn.
    bool WalledIn(const Vec3& p) const;

private:
    int PackedAt(int x, int y, int z) const;
    std::array<uint16_t, kCellCount> counts{};
};
